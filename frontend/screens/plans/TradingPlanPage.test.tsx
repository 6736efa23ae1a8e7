// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { createEmptyJournal } from "../../logic/catalogues";
import { createTradingPlan } from "../../logic/plans";
import type { TradingAccount, TradingPlan } from "../../logic/types";
import { AppDialogProvider } from "../dialog/AppDialogProvider";
import { TradingPlanPage, type TradingPlanPageProps } from "./TradingPlanPage";

afterEach(cleanup);

const STAMP = "2026-01-02T03:04:05.000Z";
const JOURNAL = createEmptyJournal(STAMP);
const SETTINGS = { ...JOURNAL.settings, initialCapital: 100_000_000 };
const [DEFAULT_ACCOUNT] = JOURNAL.accounts as [TradingAccount];
// Listed first and without fees: the account a plan of a removed account must not be sized with.
const CHEAP: TradingAccount = { ...DEFAULT_ACCOUNT, id: "cheap", name: "Murah", buyFeePct: 0, sellFeePct: 0 };

/** The sizing example's plan: entry 1,000-1,050, stop 950, TP1 1,200, 1 % risk. */
function plan(fields: Partial<TradingPlan> = {}): TradingPlan {
  return {
    ...createTradingPlan(DEFAULT_ACCOUNT),
    id: "p1",
    code: "BBCA",
    setup: "Breakout",
    setupId: "breakout",
    setupName: "Breakout",
    thesis: "Volume naik",
    marketCondition: "Sideways",
    entryLow: 1000,
    entryHigh: 1050,
    stopLoss: 950,
    targets: [1200, null, null],
    updatedAt: STAMP,
    ...fields,
  };
}

function renderPage(plans: TradingPlan[], props: Partial<TradingPlanPageProps> = {}) {
  const handlers = { onChange: vi.fn(), onExecute: vi.fn(), onDelete: vi.fn() };
  render(
    <AppDialogProvider>
      <TradingPlanPage
        plans={plans}
        stocks={[]}
        settings={SETTINGS}
        accounts={[CHEAP, DEFAULT_ACCOUNT]}
        styles={JOURNAL.tradingStyles}
        setups={JOURNAL.tradeSetups}
        trades={[]}
        systemDisciplines={[]}
        {...handlers}
        {...props}
      />
    </AppDialogProvider>,
  );
  return handlers;
}

const card = (code: string) => screen.getByRole("article", { name: `Trading Plan ${code}` });
const cardLot = (code: string) => within(card(code)).getByText(/^Lot/).querySelector("b")?.textContent;
const sizingValue = (label: string) => screen.getByText(label).parentElement?.querySelector("b")?.textContent;

describe("TradingPlanPage", () => {
  it("sizes a plan of a removed account the same on its card and in its editor", () => {
    renderPage([plan({ accountId: "removed", accountName: "Akun lama" })]);
    expect(cardLot("BBCA")).toBe("96");
    expect(within(card("BBCA")).getByText(/Akun lama/)).toBeTruthy();
    fireEvent.click(within(card("BBCA")).getByRole("button", { name: "Edit" }));
    expect(sizingValue("Rekomendasi lot")).toBe("96 lot");
    expect((screen.getByLabelText("Akun trading") as HTMLSelectElement).value).toBe(DEFAULT_ACCOUNT.id);
  });

  it.each<[string, Partial<TradingPlan>, string, string[]]>([
    ["a draft", { status: "DRAFT" }, "DRAFT", ["Edit", "Batalkan", "Hapus plan BBCA"]],
    ["a ready plan", { status: "READY" }, "READY", ["Edit", "Eksekusi BUY", "Batalkan", "Hapus plan BBCA"]],
    ["a ready plan expired yesterday", { status: "READY", expiryDate: "2000-01-01" }, "EXPIRED", ["Batalkan", "Hapus plan BBCA"]],
    ["an executed plan", { status: "EXECUTED", linkedTradeId: "t1" }, "EXECUTED", ["Hapus plan BBCA"]],
    ["a cancelled plan", { status: "CANCELLED" }, "CANCELLED", ["Hapus plan BBCA"]],
  ])("%s shows %s with its actions", (_, fields, status, actions) => {
    renderPage([plan(fields)]);
    const chip = within(card("BBCA")).getByText(status);
    expect(chip.className).toBe(`plan-status ${status.toLowerCase()}`);
    const buttons = within(card("BBCA")).getAllByRole("button");
    expect(buttons.map((button) => button.getAttribute("aria-label") ?? button.textContent?.trim())).toEqual(actions);
  });

  it("executes a ready plan with the recommended lots when none were planned", () => {
    const { onExecute } = renderPage([plan({ status: "READY", plannedLots: 0 })]);
    fireEvent.click(screen.getByRole("button", { name: "Eksekusi BUY" }));
    expect(onExecute).toHaveBeenCalledWith(expect.objectContaining({ id: "p1", plannedLots: 96 }));
  });

  it("orders the cards by their last change, newest first", () => {
    renderPage([plan({ id: "a", code: "AAAA", updatedAt: "2026-01-01T00:00:00.000Z" }), plan({ id: "b", code: "BBBB", updatedAt: "2026-03-01T00:00:00.000Z" })]);
    expect(screen.getAllByRole("article").map((article) => article.getAttribute("aria-label"))).toEqual([
      "Trading Plan BBBB",
      "Trading Plan AAAA",
    ]);
  });
});

describe("TradingPlanEditor", () => {
  it("lists the READY messages after the first attempt and shrinks them as fields are filled", () => {
    const { onChange } = renderPage([]);
    fireEvent.click(screen.getByRole("button", { name: "Plan Baru" }));
    expect(screen.getByRole("heading", { name: "Trading Plan Baru" })).toBeTruthy();
    expect(document.querySelector(".validation-summary")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Tandai Ready" }));
    const messages = () => [...document.querySelectorAll(".validation-summary > div")].map((line) => line.textContent);
    expect(messages()).toEqual([
      "Saham wajib dipilih atau diisi.",
      "Setup wajib diisi.",
      "Thesis wajib diisi.",
      "Kondisi market wajib dipilih.",
      "Entry range tidak valid.",
      "TP1 wajib diisi.",
      "Stop loss harus berada di bawah entry.",
    ]);
    fireEvent.change(screen.getByLabelText("Thesis *"), { target: { value: "Volume naik" } });
    expect(messages()).not.toContain("Thesis wajib diisi.");
    expect(onChange).not.toHaveBeenCalled();
  });

  it("saves a draft without planned lots with the recommendation and puts a new plan first", () => {
    const existing = plan({ id: "old", code: "TLKM" });
    const { onChange } = renderPage([existing]);
    fireEvent.click(screen.getByRole("button", { name: "Plan Baru" }));
    fireEvent.change(screen.getByLabelText("Entry bawah *"), { target: { value: "1000" } });
    fireEvent.change(screen.getByLabelText("Entry atas *"), { target: { value: "1050" } });
    fireEvent.change(screen.getByLabelText("Stop loss / invalidasi *"), { target: { value: "950" } });
    fireEvent.change(screen.getByLabelText("Take Profit 1"), { target: { value: "1200" } });
    expect(sizingValue("R:R TP1")).toBe("1,40x");
    expect(screen.queryByText("R:R TP2")).toBeNull();
    fireEvent.change(screen.getByLabelText("Rencana lot"), { target: { value: "97" } });
    expect(screen.getByText("Rencana lot melebihi rekomendasi batas risiko.")).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Rencana lot"), { target: { value: "" } });
    expect(screen.queryByText("Rencana lot melebihi rekomendasi batas risiko.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Simpan Draft" }));
    const [stored] = onChange.mock.calls[0] as [TradingPlan[]];
    expect(stored.map((entry) => entry.id)[1]).toBe("old");
    expect(stored[0]).toMatchObject({ status: "DRAFT", plannedLots: 96, entryLow: 1000, targets: [1200, null, null] });
  });

  it("planned lots above the recommendation warn and still save", () => {
    const { onChange } = renderPage([plan()]);
    fireEvent.click(screen.getByRole("button", { name: "Edit" }));
    fireEvent.change(screen.getByLabelText("Rencana lot"), { target: { value: "120" } });
    expect(screen.getByText("Rencana lot melebihi rekomendasi batas risiko.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Tandai Ready" }));
    const [stored] = onChange.mock.calls[0] as [TradingPlan[]];
    expect(stored).toEqual([expect.objectContaining({ id: "p1", status: "READY", plannedLots: 120 })]);
  });

  it("typing a ticker after choosing a stock clears its company, sector, indices and sharia status", () => {
    const stocks = [{ code: "BRIS", company: "Bank Syariah Indonesia Tbk", desStatus: "SYARIAH" as const, desPeriod: "", sector: "Keuangan", jii: true, jii70: false, issi: true }];
    const { onChange } = renderPage([], { stocks });
    fireEvent.click(screen.getByRole("button", { name: "Plan Baru" }));
    const field = screen.getByLabelText("Kode / nama saham *");
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "bri" } });
    const suggestion = document.querySelector(".stock-results button");
    expect(suggestion?.textContent).toContain("BRIS");
    fireEvent.click(suggestion!);
    fireEvent.change(field, { target: { value: "brisx" } });
    fireEvent.click(screen.getByRole("button", { name: "Simpan Draft" }));
    const [stored] = onChange.mock.calls[0] as [TradingPlan[]];
    expect(stored[0]).toMatchObject({ code: "BRISX", company: "", sector: "", desStatus: "UNKNOWN", indices: [] });
  });
});
