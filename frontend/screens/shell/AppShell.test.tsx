// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { createEmptyJournal } from "../../logic/catalogues";
import * as persistence from "../../bridge/journalPersistence";
import * as security from "../../bridge/securityCommands";
import { AppDialogProvider } from "../dialog/AppDialogProvider";
import { AppShell } from "./AppShell";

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
    await wait(300);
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
    await wait(300);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: /Kunci jurnal/ })));
    await wait(0);
    expect(onLocked).not.toHaveBeenCalled();
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("Dashboard");
  });
});
