// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render } from "@testing-library/react";
import { buildEmotionInsight } from "../../logic/emotions";
import { closedTrade } from "../../logic/testFixtures";
import { EmotionInsightCard } from "./EmotionInsightCard";
import { EquityCurveChart } from "./EquityCurveChart";

afterEach(cleanup);

const capsules = (container: HTMLElement) =>
  [...container.querySelectorAll(".equity-capsule")].map((capsule) => [capsule.className, capsule.textContent]);

describe("EquityCurveChart capsules", () => {
  it.each([
    [
      "a gain",
      [closedTrade(1100, { buyFeeAmount: 0 })],
      10_000_000,
      [
        ["equity-capsule initial", "Modal AwalRp\u00a010.000.000"],
        ["equity-capsule gain", "SekarangRp\u00a010.010.000"],
        ["equity-capsule gain", "Return+0,10%"],
      ],
    ],
    [
      "a loss",
      [closedTrade(900, { buyFeeAmount: 0 })],
      10_000_000,
      [
        ["equity-capsule initial", "Modal AwalRp\u00a010.000.000"],
        ["equity-capsule loss", "SekarangRp\u00a09.990.000"],
        ["equity-capsule loss", "Return-0,10%"],
      ],
    ],
    [
      "no capital: the return is 0 with its plus sign",
      [closedTrade(1100, { buyFeeAmount: 0 })],
      0,
      [
        ["equity-capsule initial", "Modal AwalRp\u00a00"],
        ["equity-capsule gain", "SekarangRp\u00a010.000"],
        ["equity-capsule gain", "Return+0,00%"],
      ],
    ],
  ])("show %s", (_, trades, capital, expected) => {
    const { container } = render(<EquityCurveChart trades={trades} initialCapital={capital} />);
    expect(container.querySelector(".chart")).not.toBeNull();
    expect(capsules(container)).toEqual(expected);
  });
});

describe("EmotionInsightCard", () => {
  it("without enough samples: neutral, no quality label, Belum cukup data", () => {
    const { container } = render(<EmotionInsightCard insight={buildEmotionInsight([], "BUY")} />);
    const card = container.querySelector("article");
    expect(card?.className).toBe("emotion-insight neutral");
    expect(card?.querySelector("div")?.textContent).toBe("EMOSI BUY");
    expect(card?.querySelector("strong")?.textContent).toBe("Belum cukup data");
    expect(card?.querySelector("p")?.textContent).toBe(
      "Belum cukup data emosi BUY untuk membaca pola. Dibutuhkan minimal 3 trade closed dengan emosi yang sama.",
    );
  });

  it("with three winning SELLs in one emotion: its tone, the limited sample and the sentence", () => {
    const trades = ["a", "b", "c"].map((id) => closedTrade(1100, { id, buyFeeAmount: 0 }, { emotion: "Tenang" }));
    const { container } = render(<EmotionInsightCard insight={buildEmotionInsight(trades, "SELL")} />);
    const card = container.querySelector("article");
    expect(card?.className).toBe("emotion-insight green");
    expect([...(card?.querySelectorAll("div > span") ?? [])].map((span) => span.textContent)).toEqual(["EMOSI SELL", "Sampel terbatas"]);
    expect(card?.querySelector("strong")?.textContent).toBe("Tenang");
    expect(card?.querySelector("p")?.textContent).toBe(
      "Saat SELL dalam kondisi Tenang: 3 exit, win rate 100,0%, average P&L positif (Rp\u00a010.000).",
    );
  });
});
