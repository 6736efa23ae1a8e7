// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { createEmptyJournal } from "../../logic/catalogues";
import * as persistence from "../../bridge/journalPersistence";
import * as security from "../../bridge/securityCommands";
import { AppDialogProvider } from "../dialog/AppDialogProvider";
import { AppShell } from "./AppShell";
import { createTradingPlan } from "../../logic/plans";
import { trade } from "../../logic/testFixtures";
import type { ShellModel } from "./shellModel";

// A stand-in modal that hands the test the shell's model, as the trade forms will use it.
const probe: { shell?: ShellModel } = {};
vi.mock("./modals", () => ({
  MODALS: [
    (shell: ShellModel) => {
      probe.shell = shell;
      return shell.modals.formTrade ? <div data-testid="trade-form">{shell.modals.formTrade.code || "BUY baru"}</div> : null;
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
    await act(async () => shell().modals.saveTrade(trade({ id: "t9", code: "TLKM", linkedPlanId: "plan-1" })));
    expect(screen.getByRole("heading", { name: "Eksekusi Plan Tidak Valid" })).toBeTruthy();
    expect(screen.getByText("Trade harus menggunakan saham yang sama dengan Trading Plan.")).toBeTruthy();
    expect(shell().data.trades).toEqual([]);
    await wait(300);
    expect(journal.saveJournal).not.toHaveBeenCalled();
  });

  it("executing a plan opens the BUY form; saving puts the trade first and marks the plan executed", async () => {
    const shell = await loadedWith({ trades: [trade({ id: "old" })] });
    await act(async () => shell().onExecutePlan(plan));
    expect(screen.getByTestId("trade-form").textContent).toBe("BBRI");
    const fromPlan = shell().modals.formTrade!;
    await act(async () => shell().modals.saveTrade({ ...fromPlan, code: " bbri " }));
    expect(screen.queryByTestId("trade-form")).toBeNull();
    expect(shell().data.trades.map((t) => t.id)).toEqual([fromPlan.id, "old"]);
    expect(shell().data.tradingPlans[0]).toMatchObject({ status: "EXECUTED", linkedTradeId: fromPlan.id });
    await wait(300);
    expect(journal.saveJournal.mock.calls.at(-1)![0].trades[0].id).toBe(fromPlan.id);
    expect(screen.getByRole("status").textContent).toContain("Perubahan tersimpan");
  });

  it("Trade Baru: Lanjut Trade opens a new BUY, Buat Plan shows the plans page", async () => {
    const shell = await loadedWith();
    await act(async () => shell().addTrade());
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Lanjut Trade" })));
    expect(screen.getByTestId("trade-form").textContent).toBe("BUY baru");
    expect(shell().modals.formTrade).toMatchObject({ status: "OPEN", accountId: "account-default" });
    await act(async () => shell().addTrade());
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Buat Plan" })));
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Trading Plan");
  });

  it("a trade is deleted only after the danger confirmation; Batal changes nothing", async () => {
    const shell = await loadedWith({ trades: [trade({ id: "t1" })] });
    await act(async () => shell().tradeActions.onDelete("t1"));
    expect(screen.getByRole("dialog", { name: "Hapus Trade" }).className).toBe("app-dialog danger");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Batal" })));
    expect(shell().data.trades).toHaveLength(1);
    await act(async () => shell().tradeActions.onDelete("t1"));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Hapus" })));
    expect(shell().data.trades).toEqual([]);
  });
});
