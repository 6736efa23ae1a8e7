import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyJournal } from "../logic/catalogues";
import { BRIDGE_PROPERTY } from "./commandBridge";
import { backupJournal, loadJournal, restoreJournal, saveJournal } from "./journalPersistence";
import { MemoryStorage } from "./memoryStorage";
import { BROWSER_PREVIEW_JOURNAL_KEY, parsePreviewBackup } from "./previewJournal";
import * as download from "./download";

vi.mock("./download", () => ({ downloadBlob: vi.fn(), downloadText: vi.fn() }));

afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe("journal wrappers inside the host", () => {
  let invoke: ReturnType<typeof vi.fn>;
  beforeEach(() => {
    invoke = vi.fn();
    vi.stubGlobal(BRIDGE_PROPERTY, { invoke });
  });

  it("gives a loaded journal without rules the default personal rules and keeps a non-empty list", async () => {
    const stored = { ...createEmptyJournal(), rules: [] };
    invoke.mockResolvedValueOnce(stored);
    const loaded = await loadJournal();
    expect(invoke).toHaveBeenCalledWith("load_app_data", {}, undefined);
    expect(loaded.rules).toEqual(createEmptyJournal().rules);
    expect(loaded.rules.length).toBe(5);

    const own = [{ ...createEmptyJournal().rules[0], title: "Sabar" }];
    invoke.mockResolvedValueOnce({ ...stored, rules: own });
    expect((await loadJournal()).rules).toEqual(own);
  });

  it("sends the document to save, nothing to back up, and an empty recovery key by default", async () => {
    const journal = createEmptyJournal();
    invoke.mockResolvedValue(null);
    await expect(saveJournal(journal)).resolves.toBeNull();
    expect(invoke).toHaveBeenLastCalledWith("save_app_data", { data: journal }, undefined);
    invoke.mockResolvedValue("");
    await expect(backupJournal(journal)).resolves.toBe("");
    expect(invoke).toHaveBeenLastCalledWith("backup_app_data", {}, undefined);
    invoke.mockResolvedValue(null);
    await expect(restoreJournal()).resolves.toBeNull();
    expect(invoke).toHaveBeenLastCalledWith("restore_app_data", { recoveryKey: "" }, undefined);
  });

  it("keeps a restored document's empty rules and passes the host's refusal on unchanged", async () => {
    invoke.mockResolvedValueOnce({ ...createEmptyJournal(), rules: [] });
    expect((await restoreJournal("KEY"))?.rules).toEqual([]);
    invoke.mockRejectedValueOnce("Recovery key tidak valid.");
    await expect(restoreJournal("X")).rejects.toBe("Recovery key tidak valid.");
  });
});

describe("journal wrappers in the browser preview", () => {
  let storage: MemoryStorage;
  beforeEach(() => {
    storage = new MemoryStorage();
    vi.stubGlobal("localStorage", storage);
  });

  it("loads an empty journal with the default rules without storing it, and reads back what was saved", async () => {
    const fresh = await loadJournal();
    expect(fresh.rules.length).toBe(5);
    expect(storage.getItem(BROWSER_PREVIEW_JOURNAL_KEY)).toBeNull();
    const changed = { ...fresh, settings: { ...fresh.settings, syariahMode: false } };
    await saveJournal(changed);
    expect(await loadJournal()).toEqual(changed);
  });

  it("a save the storage refuses rejects and keeps the previous entry", async () => {
    storage.setItem(BROWSER_PREVIEW_JOURNAL_KEY, "{}");
    vi.spyOn(storage, "setItem").mockImplementation(() => {
      throw new DOMException("quota", "QuotaExceededError");
    });
    await expect(saveJournal(createEmptyJournal())).rejects.toThrow("quota");
    expect(storage.getItem(BROWSER_PREVIEW_JOURNAL_KEY)).toBe("{}");
  });

  it("names the backup by the UTC date, also early in the morning east of UTC", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2024-05-31T23:30:00.000Z")); // 06:30 on 1 June in UTC+7
    await expect(backupJournal(createEmptyJournal())).resolves.toBe("corvinalis-backup-2024-05-31.json");
    const [blob, name] = vi.mocked(download.downloadBlob).mock.calls[0]!;
    expect(name).toBe("corvinalis-backup-2024-05-31.json");
    expect(blob.type).toBe("application/json");
    expect(await blob.text()).toContain('\n  "version": 9');
  });

  it.each([
    ['{"version":"9","trades":[],"rules":[]}', "File backup tidak valid."],
    ['{"version":10,"trades":[],"rules":[]}', "File backup tidak valid."],
    ['{"version":3,"trades":{},"rules":[]}', "File backup tidak valid."],
    ["[]", "File backup tidak valid."],
    ["null", "File backup tidak valid."],
  ])("refuses the backup %s", (text, message) => {
    expect(() => parsePreviewBackup(text)).toThrow(message);
  });

  it("refuses a backup that is not JSON with the parser's error and accepts an older version", () => {
    expect(() => parsePreviewBackup("{oops")).toThrow(SyntaxError);
    const restored = parsePreviewBackup('{"version":1,"trades":[],"rules":[]}');
    expect(restored.version).toBe(9);
    expect(restored.rules).toEqual([]);
  });
});
