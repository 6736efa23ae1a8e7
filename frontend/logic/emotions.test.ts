import { describe, expect, test } from "vitest";
import {
  buildEmotionInsight,
  computeEmotionPerformance,
  rateSampleQuality,
  sampleQualityLabel,
  winRateTone,
} from "./emotions";
import { closedTrade, execution, trade } from "./testFixtures";
import { EMOTIONS, type Trade } from "./types";

const NBSP = "\u00a0";

/** A closed 1-lot trade bought at 1000 with the given BUY emotion and net P&L. */
function buyWith(emotion: string, pnl: number, overrides: Partial<Trade> = {}): Trade {
  return closedTrade(1000 + pnl / 100, { emotion, ...overrides });
}

function row(trades: Trade[], phase: "BUY" | "SELL", emotion: string) {
  return computeEmotionPerformance(trades, phase).find((r) => r.emotion === emotion)!;
}

describe("computeEmotionPerformance", () => {
  test("an empty list gives seven empty rows per phase and the not-enough-data insight", () => {
    for (const phase of ["BUY", "SELL"] as const) {
      const rows = computeEmotionPerformance([], phase);
      expect(rows.map((r) => r.emotion)).toEqual([...EMOTIONS]);
      for (const r of rows) {
        expect(r).toMatchObject({
          phase,
          count: 0,
          winRate: 0,
          totalPnl: 0,
          averagePnl: 0,
          averageReturn: 0,
          followedPlanRate: null,
          dominantMistake: null,
          sampleQuality: "INSUFFICIENT",
          tone: "neutral",
        });
      }
      expect(buildEmotionInsight([], phase)).toEqual({
        phase,
        performance: null,
        message: `Belum cukup data emosi ${phase} untuk membaca pola. Dibutuhkan minimal 3 trade closed dengan emosi yang sama.`,
      });
    }
  });

  test("wins, losses, break-even, averages and plan adherence of one emotion", () => {
    const trades = [
      buyWith("Ragu", 500, { id: "a", followedPlan: "YES" }),
      buyWith("Ragu", -300, { id: "b", followedPlan: "NO" }),
      buyWith("Ragu", 0, { id: "c", followedPlan: "YES" }),
      buyWith("Ragu", 100, { id: "d", followedPlan: "" }),
    ];
    const r = row(trades, "BUY", "Ragu");
    expect(r).toMatchObject({ count: 4, wins: 2, losses: 1, winRate: 50, totalPnl: 300, averagePnl: 75 });
    expect(r.averageReturn).toBeCloseTo((0.5 - 0.3 + 0 + 0.1) / 4, 12);
    expect(r.followedPlanRate).toBeCloseTo((2 / 3) * 100, 12);
    expect(r.sampleQuality).toBe("LIMITED");
    expect(r.tone).toBe("amber");
  });

  test("emotions are trimmed; other letter case and unknown emotions count nowhere", () => {
    const trades = [buyWith(" Takut\t", 100, { id: "a" }), buyWith("takut", 100, { id: "b" }), buyWith("Marah", 100, { id: "c" })];
    const rows = computeEmotionPerformance(trades, "BUY");
    expect(rows.map((r) => r.count)).toEqual([0, 0, 0, 1, 0, 0, 0]);
  });

  test("an open trade with a partial sell gives a SELL sample but no BUY sample", () => {
    const open = trade({ lots: 3, emotion: "Takut", sellExecutions: [execution({ emotion: "Takut", sellPrice: 1100 })] });
    expect(open.status).toBe("OPEN");
    expect(row([open], "BUY", "Takut").count).toBe(0);
    expect(row([open], "SELL", "Takut")).toMatchObject({ count: 1, wins: 1, totalPnl: 10000, averageReturn: 10 });
  });

  test("SELL samples are per execution, and a trade's mistakes count once per sample", () => {
    const t = closedTrade(1000, { lots: 3, mistakes: ["FOMO"] });
    const sold = {
      ...t,
      sellExecutions: [
        execution({ id: "1", emotion: "Serakah", sellPrice: 1010 }),
        execution({ id: "2", emotion: "Serakah", sellPrice: 990 }),
        execution({ id: "3", emotion: "Tenang", sellPrice: 1000 }),
      ],
    };
    const other = closedTrade(1000, { id: "o", mistakes: ["Entering too early"] }, { emotion: "Serakah" });
    const greedy = row([sold, other], "SELL", "Serakah");
    expect(greedy).toMatchObject({ count: 3, wins: 1, losses: 1, dominantMistake: "FOMO" });
  });

  test.each<[string, Partial<Trade>[], string | null]>([
    [
      "equal counts: the text that sorts first",
      [{ mistakes: ["FOMO"] }, { mistakes: ["FOMO"] }, { mistakes: ["Entering too early"] }, { mistakes: ["Entering too early"] }],
      "Entering too early",
    ],
    ["'Tidak ada kesalahan' is not a mistake", [{ mistakes: ["Tidak ada kesalahan"] }], null],
    [
      "a custom mistake counts trimmed",
      [{ mistakes: [], customMistake: " Average down " }, { mistakes: ["FOMO"], customMistake: "Average down" }],
      "Average down",
    ],
    ["a blank custom mistake is nothing", [{ mistakes: [], customMistake: "  " }], null],
  ])("dominant mistake: %s", (_name, evaluations, expected) => {
    const trades = evaluations.map((overrides, index) => buyWith("Optimis", 100, { id: `m${index}`, ...overrides }));
    expect(row(trades, "BUY", "Optimis").dominantMistake).toBe(expected);
  });
});

describe("ratings and tones", () => {
  test.each([
    [0, "INSUFFICIENT", "Belum cukup"],
    [2, "INSUFFICIENT", "Belum cukup"],
    [3, "LIMITED", "Sampel terbatas"],
    [4, "LIMITED", "Sampel terbatas"],
    [5, "SUFFICIENT", "Cukup"],
  ] as const)("%s samples rate %s (%s)", (count, quality, label) => {
    expect(rateSampleQuality(count)).toBe(quality);
    expect(sampleQualityLabel(quality)).toBe(label);
  });

  test.each([
    [50, 0, "neutral"],
    [0, 1, "red"],
    [39, 5, "red"],
    [39.1, 5, "amber"],
    [39.5, 5, "amber"],
    [70, 5, "amber"],
    [70.1, 5, "green"],
    [100, 1, "green"],
  ] as const)("win rate %s over %s samples is %s", (rate, count, tone) => {
    expect(winRateTone(rate, count)).toBe(tone);
  });
});

describe("buildEmotionInsight", () => {
  test("two samples never give an insight", () => {
    const trades = [buyWith("Tenang", 100, { id: "a" }), buyWith("Tenang", 100, { id: "b" })];
    expect(buildEmotionInsight(trades, "BUY").performance).toBeNull();
  });

  test("the BUY sentence with its figures", () => {
    const trades = [buyWith("FOMO", 1000, { id: "a" }), buyWith("FOMO", -2500, { id: "b" }), buyWith("FOMO", -2000, { id: "c" })];
    const insight = buildEmotionInsight(trades, "BUY");
    expect(insight.performance?.emotion).toBe("FOMO");
    expect(insight.message).toBe(
      `Saat BUY dalam kondisi FOMO: 3 trade, win rate 33,3%, average P&L negatif (-Rp${NBSP}1.167).`,
    );
  });

  test("the SELL sentence says exit, and an average of 0 is netral", () => {
    const t = closedTrade(1000, { lots: 3 });
    const sold = {
      ...t,
      sellExecutions: ["1", "2", "3"].map((id) => execution({ id, emotion: "Ragu", sellPrice: 1000 })),
    };
    expect(buildEmotionInsight([sold], "SELL").message).toBe(
      `Saat SELL dalam kondisi Ragu: 3 exit, win rate 0,0%, average P&L netral (Rp${NBSP}0).`,
    );
  });

  test("more samples win; then the larger average P&L in size; then the name that sorts first", () => {
    const many = (emotion: string, pnl: number, count: number) =>
      Array.from({ length: count }, (_, i) => buyWith(emotion, pnl, { id: `${emotion}-${i}` }));
    expect(buildEmotionInsight([...many("Tenang", 900, 4), ...many("Ragu", 100, 5)], "BUY").performance?.emotion).toBe("Ragu");
    expect(buildEmotionInsight([...many("Tenang", 300, 4), ...many("Takut", -500, 4)], "BUY").performance?.emotion).toBe("Takut");
    expect(buildEmotionInsight([...many("Tenang", 300, 4), ...many("Optimis", -300, 4)], "BUY").performance?.emotion).toBe("Optimis");
  });
});
