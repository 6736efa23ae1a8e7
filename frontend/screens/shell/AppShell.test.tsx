// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { createEmptyJournal } from "../../logic/catalogues";
import * as persistence from "../../bridge/journalPersistence";
import * as security from "../../bridge/securityCommands";
import { AppDialogProvider } from "../dialog/AppDialogProvider";
import { AppShell } from "./AppShell";
import { createTradingPlan } from "../../logic/plans";
import { execution, trade } from "../../logic/testFixtures";
import type { ShellContext } from "./shellContext";

// A stand-in modal that hands the test the shell's context, as the trade forms will use it.
const probe: { shell?: ShellContext } = {};
vi.mock("./modals", () => ({
  MODALS: [
    (shell: ShellContext) => {
      probe.shell = shell;
      return shell.trades.formTrade ? <div data-testid="trade-form">{shell.trades.formTrade.code || "BUY baru"}</div> : null;
    },
  ],
}));

vi.mock("../../bridge/journalPersistence", () => ({
  loadJournal: vi.fn(),
  saveJournal: vi.fn(),
  backupJournal: vi.fn(),
  restoreJournal: vi.fn(),
}));
vi.mock("../../bridge/securityCommands", () => ({ lockApp: vi.fn() }));

const journal = vi.mocked(persistence);
const lock = vi.mocked(security);
const calls: string[] = [];

beforeEach(() => {
  vi.clearAllMocks();
  calls.length = 0;
  journal.saveJournal.mockImplementation(async () => {
    calls.push("save");
    return null;
  });
  lock.lockApp.mockImplementation(async () => {
    calls.push("lock");
    return null;
  });
});
afterEach(cleanup);

const wait = (ms: number) => act(() => new Promise((resolve) => setTimeout(resolve, ms)));

function mountShell() {
  const onLocked = vi.fn();
  render(
    <AppDialogProvider>
      <AppShell onLocked={onLocked} />
    </AppDialogProvider>,
  );
  return onLocked;
}

describe("AppShell", () => {
  it("a failed load shows the host's message with a retry and never saves", async () => {
    journal.loadJournal.mockRejectedValueOnce("Aplikasi terkunci.").mockResolvedValueOnce(createEmptyJournal());
    mountShell();
    await wait(400);
    expect(screen.getByRole("alert").textContent).toBe("Aplikasi terkunci.");
    expect(journal.saveJournal).not.toHaveBeenCalled();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Coba lagi" })));
    await wait(0);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Dashboard");
    await wait(300);
    expect(journal.saveJournal).toHaveBeenCalledTimes(1);
  });

  it("a change made just before the lock is saved before lockApp is called", async () => {
    journal.loadJournal.mockResolvedValue(createEmptyJournal());
    const onLocked = mountShell();
    await wait(0);
    await wait(400);
    calls.length = 0;
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Nanti" })));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: /Kunci jurnal/ })));
    await wait(0);
    expect(calls).toEqual(["save", "lock"]);
    const saved = journal.saveJournal.mock.calls.at(-1)![0];
    expect(saved.settings.onboardingSnoozedUntil).not.toBeNull();
    expect(onLocked).toHaveBeenCalledTimes(1);
  });

  it("stays open when the host refuses the lock", async () => {
    journal.loadJournal.mockResolvedValue(createEmptyJournal());
    lock.lockApp.mockRejectedValue("database is locked");
    const onLocked = mountShell();
    await wait(0);
    await wait(400);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: /Kunci jurnal/ })));
    await wait(0);
    expect(onLocked).not.toHaveBeenCalled();
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Dashboard");
  });
});

describe("AppShell trade actions", () => {
  const plan = { ...createTradingPlan(), id: "plan-1", code: "BBRI", status: "READY" as const };

  async function loadedWith(overrides: object = {}) {
    journal.loadJournal.mockResolvedValue({ ...createEmptyJournal(), tradingPlans: [plan], ...overrides });
    mountShell();
    // act() draws the loaded journal when its scope ends; the save that follows the load comes 250 ms later.
    await wait(0);
    await wait(400);
    expect(journal.saveJournal).toHaveBeenCalledTimes(1);
    return () => probe.shell!;
  }

  it("refuses a trade linked to a plan of another stock and stores nothing", async () => {
    const shell = await loadedWith();
    journal.saveJournal.mockClear();
    await act(async () => shell().trades.saveTrade(trade({ id: "t9", code: "TLKM", linkedPlanId: "plan-1" })));
    expect(screen.getByRole("heading", { name: "Eksekusi Plan Tidak Valid" })).toBeTruthy();
    expect(screen.getByText("Trade harus menggunakan saham yang sama dengan Trading Plan.")).toBeTruthy();
    expect(shell().data.trades).toEqual([]);
    await wait(300);
    expect(journal.saveJournal).not.toHaveBeenCalled();
  });

  it("executing a plan opens the BUY form; saving puts the trade first and marks the plan executed", async () => {
    const shell = await loadedWith({ trades: [trade({ id: "old" })] });
    await act(async () => shell().trades.executePlan(plan));
    expect(screen.getByTestId("trade-form").textContent).toBe("BBRI");
    const fromPlan = shell().trades.formTrade!;
    await act(async () => shell().trades.saveTrade({ ...fromPlan, code: " bbri " }));
    expect(screen.queryByTestId("trade-form")).toBeNull();
    expect(shell().data.trades.map((t) => t.id)).toEqual([fromPlan.id, "old"]);
    expect(shell().data.tradingPlans[0]).toMatchObject({ status: "EXECUTED", linkedTradeId: fromPlan.id });
    await wait(300);
    expect(journal.saveJournal.mock.calls.at(-1)![0].trades[0]!.id).toBe(fromPlan.id);
    expect(screen.getByRole("status").textContent).toContain("Perubahan tersimpan");
  });

  it("Trade Baru: Lanjut Trade opens a new BUY, Buat Plan shows the plans page", async () => {
    const shell = await loadedWith();
    await act(async () => shell().trades.startNewTrade());
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Lanjut Trade" })));
    expect(screen.getByTestId("trade-form").textContent).toBe("BUY baru");
    expect(shell().trades.formTrade).toMatchObject({ status: "OPEN", accountId: "account-default" });
    await act(async () => shell().trades.startNewTrade());
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Buat Plan" })));
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Trading Plan");
  });

  it("a trade is deleted only after the danger confirmation; Batal changes nothing", async () => {
    const shell = await loadedWith({ trades: [trade({ id: "t1" })] });
    await act(async () => shell().trades.tradeActions.onDelete("t1"));
    expect(screen.getByRole("dialog", { name: "Hapus Trade" }).className).toBe("app-dialog danger");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Batal" })));
    expect(shell().data.trades).toHaveLength(1);
    await act(async () => shell().trades.tradeActions.onDelete("t1"));
    // The Dashboard's table has a Hapus button of its own: press the dialog's.
    await act(async () => fireEvent.click(within(screen.getByRole("dialog", { name: "Hapus Trade" })).getByRole("button", { name: "Hapus" })));
    expect(shell().data.trades).toEqual([]);
  });

  it("buying more copies the oldest trade's stock facts; a position sale is split FIFO over its trades", async () => {
    const old = trade({ id: "a", code: "BBRI", buyDate: "2026-01-02", lots: 2, sector: "Keuangan", desStatus: "SYARIAH" });
    const newer = trade({ id: "b", code: "BBRI", buyDate: "2026-01-09", lots: 3 });
    const shell = await loadedWith({ trades: [newer, old] });
    const position = shell().positions.find((summary) => summary.code === "BBRI")!;
    await act(async () => shell().trades.buyMorePosition(position));
    expect(shell().trades.formTrade).toMatchObject({ code: "BBRI", sector: "Keuangan", desStatus: "SYARIAH", sellExecutions: [] });
    expect(shell().trades.formTrade!.id).not.toMatch(/^[ab]$/);
    await act(async () => shell().trades.closeTradeForm());
    await act(async () => shell().trades.openPositionSell(position));
    const sale = { sellDate: "2026-02-01", lots: 3, sellPrice: 1100, sellFeeAmount: 30, emotion: "Tenang", reason: "", marketCondition: "" };
    await act(async () => shell().trades.sellPosition(position, sale));
    expect(shell().trades.positionToSell).toBeNull();
    const sold = Object.fromEntries(shell().data.trades.map((t) => [t.id, t.sellExecutions.map((e) => e.lots)]));
    expect(sold).toEqual({ a: [2], b: [1] });
  });

  it("a SELL is deleted from the history only after its confirmation", async () => {
    const sold = trade({ id: "t1", lots: 2, sellExecutions: [execution({ id: "s1", lots: 1 })] });
    const shell = await loadedWith({ trades: [sold] });
    await act(async () => shell().trades.tradeActions.onHistory(sold));
    await act(async () => void shell().trades.deleteExecution("s1"));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Batal" })));
    expect(shell().data.trades[0]!.sellExecutions).toHaveLength(1);
    await act(async () => void shell().trades.deleteExecution("s1"));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Hapus SELL" })));
    expect(shell().data.trades[0]!.sellExecutions).toEqual([]);
    expect(shell().trades.historyTrade).toBeNull();
  });
});
