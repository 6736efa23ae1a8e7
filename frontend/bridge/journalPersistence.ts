// The four journal wrappers. Inside the host the two answers that carry a
// document are normalised here; outside it the browser-preview stand-ins run.
import { createEmptyJournal } from "../logic/catalogues";
import type { JournalDocument } from "../logic/types";
import { invokeCommand, isDesktopShell } from "./commandBridge";
import { normalizeJournal } from "../logic/normalize";
import { isObject } from "../logic/values";
import { previewBackupJournal, previewLoadJournal, previewRestoreJournal, previewSaveJournal } from "./previewJournal";

export async function loadJournal(): Promise<JournalDocument> {
  if (!isDesktopShell()) return previewLoadJournal();
  const answer = await invokeCommand("load_app_data");
  // The host's first document after PIN set-up has no rules: give it the default personal rules.
  const noRules = isObject(answer) && Array.isArray(answer.rules) && answer.rules.length === 0;
  return normalizeJournal(noRules ? { ...answer, rules: createEmptyJournal().rules } : answer);
}

export function saveJournal(document: JournalDocument): Promise<null> {
  return isDesktopShell() ? invokeCommand("save_app_data", { data: document }) : previewSaveJournal(document);
}

/** Inside the host the backup holds what the host stored last; the document is for the preview only. */
export function backupJournal(document: JournalDocument): Promise<string> {
  return isDesktopShell() ? invokeCommand("backup_app_data") : previewBackupJournal(document);
}

export async function restoreJournal(recoveryKey = ""): Promise<JournalDocument | null> {
  if (!isDesktopShell()) return previewRestoreJournal();
  const answer = await invokeCommand("restore_app_data", { recoveryKey });
  return answer === null ? null : normalizeJournal(answer);
}
