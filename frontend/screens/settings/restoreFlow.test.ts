import { describe, expect, it } from "vitest";
import { createEmptyJournal } from "../../logic/catalogues";
import type { JournalDocument } from "../../logic/types";
import type { AppDialogService, DialogRequest } from "../dialog/dialogTypes";
import { runBackup, runRestore } from "./restoreFlow";

const current = createEmptyJournal("2026-01-02T03:04:05.000Z");
const restored: JournalDocument = { ...current, rules: [] };

/** Answers each dialog from the script in turn and logs every step of the flow. */
function scripted(answers: unknown[], backup: () => Promise<string>, restore: () => Promise<JournalDocument | null>) {
  const log: string[] = [];
  const next = (mode: string, request: DialogRequest | string) => {
    const { title = "", message } = typeof request === "string" ? { message: request } : request;
    log.push(`${mode}:${title}${mode === "alert" ? `:${message}` : ""}`);
    return Promise.resolve(answers.shift());
  };
  const dialog: AppDialogService = {
    alert: (request) => next("alert", request).then(() => undefined),
    confirm: (request) => next("confirm", request) as Promise<boolean>,
    prompt: (request) => next("prompt", request) as Promise<string | null>,
    choice: (request) => next("choice", request) as Promise<string | null>,
  };
  const replaced: JournalDocument[] = [];
  const commands = {
    backupJournal: (document: JournalDocument) => {
      log.push(`backup:${document === current ? "current" : "other"}`);
      return backup();
    },
    restoreJournal: (key: string) => {
      log.push(`restore:${key}`);
      return restore();
    },
  };
  const run = () =>
    runRestore(dialog, commands, () => current, (document) => {
      log.push("replace");
      replaced.push(document);
    });
  return { log, replaced, run, dialog, commands };
}

const written = () => Promise.resolve("/home/u/corvinalis-backup-2026-01-02.cvbackup");

describe("restore", () => {
  it("writes the safety backup of the current journal before it replaces anything", async () => {
    const flow = scripted(["RECOVERY-KEY", true], written, () => Promise.resolve(restored));
    await flow.run();
    expect(flow.log).toEqual(["prompt:Pulihkan Backup", "restore:RECOVERY-KEY", "confirm:Konfirmasi Restore", "backup:current", "replace"]);
    expect(flow.replaced).toEqual([restored]);
  });

  it.each([
    ["a dismissed prompt leads to the old-backup question, declined", [null, false], ["prompt:Pulihkan Backup", "confirm:Backup JSON Lama"]],
    ["an empty key, confirmed, restores an old backup without a key", ["", true, true], ["prompt:Pulihkan Backup", "confirm:Backup JSON Lama", "restore:", "confirm:Konfirmasi Restore", "backup:current", "replace"]],
    ["a declined restore confirmation", ["K", false], ["prompt:Pulihkan Backup", "restore:K", "confirm:Konfirmasi Restore"]],
  ])("%s", async (_, answers, expected) => {
    const flow = scripted(answers, written, () => Promise.resolve(restored));
    await flow.run();
    expect(flow.log).toEqual(expected);
  });

  it("a cancelled Open dialog ends it without a message, a cancelled safety backup before the replacement", async () => {
    const cancelledOpen = scripted(["K"], written, () => Promise.resolve(null));
    await cancelledOpen.run();
    expect(cancelledOpen.log).toEqual(["prompt:Pulihkan Backup", "restore:K"]);

    const cancelledSave = scripted(["K", true], () => Promise.resolve(""), () => Promise.resolve(restored));
    await cancelledSave.run();
    expect(cancelledSave.log.at(-1)).toBe("backup:current");
    expect(cancelledSave.replaced).toEqual([]);
  });

  it.each([
    ["a refused key", () => Promise.resolve("x"), () => Promise.reject("Recovery key untuk backup ini tidak valid."), "Recovery key untuk backup ini tidak valid."],
    ["a failed safety backup", () => Promise.reject("Aplikasi terkunci."), () => Promise.resolve(restored), "Aplikasi terkunci."],
    ["a preview error object", () => Promise.resolve("x"), () => Promise.reject(new Error("File backup tidak valid.")), "File backup tidak valid."],
  ])("%s shows the message in a danger alert and keeps the journal", async (_, backup, restore, message) => {
    const flow = scripted(["K", true, undefined], backup, restore);
    await flow.run();
    expect(flow.log.at(-1)).toBe(`alert:Restore Gagal:${message}`);
    expect(flow.replaced).toEqual([]);
  });
});

it("a failed backup shows the host's message; a written one shows nothing", async () => {
  const failed = scripted([undefined], () => Promise.reject("Gagal menulis file backup."), () => Promise.resolve(null));
  await runBackup(failed.dialog, failed.commands, current);
  expect(failed.log).toEqual(["backup:current", "alert:Backup Gagal:Gagal menulis file backup."]);
  const done = scripted([], written, () => Promise.resolve(null));
  await runBackup(done.dialog, done.commands, current);
  expect(done.log).toEqual(["backup:current"]);
});
