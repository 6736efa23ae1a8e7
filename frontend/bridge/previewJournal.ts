// Browser-preview stand-ins for the four journal commands: the journal in local
// storage (unencrypted), a backup as a file download, a restore from a picked file.
import { createEmptyJournal } from "../logic/catalogues";
import { todayIsoDate } from "../logic/ids";
import type { JournalDocument } from "../logic/types";
import { downloadBlob } from "./download";
import { normalizeJournal } from "../logic/normalize";

export const BROWSER_PREVIEW_JOURNAL_KEY = "corvinalis_browser_preview_v1";

export async function previewLoadJournal(): Promise<JournalDocument> {
  const text = globalThis.localStorage.getItem(BROWSER_PREVIEW_JOURNAL_KEY);
  if (text === null) return createEmptyJournal();
  return normalizeJournal(JSON.parse(text));
}

export async function previewSaveJournal(document: JournalDocument): Promise<null> {
  // A quota error rejects the save and leaves the entry as it was.
  globalThis.localStorage.setItem(BROWSER_PREVIEW_JOURNAL_KEY, JSON.stringify(document));
  return null;
}

export async function previewBackupJournal(document: JournalDocument): Promise<string> {
  const fileName = `corvinalis-backup-${todayIsoDate()}.json`;
  downloadBlob(new Blob([JSON.stringify(document, null, 2)], { type: "application/json" }), fileName);
  return fileName;
}

/** Accepts a parsed backup only with a numeric version 1 to 9 and lists of trades and rules. */
export function parsePreviewBackup(text: string): JournalDocument {
  const value: unknown = JSON.parse(text);
  const record = value as { version?: unknown; trades?: unknown; rules?: unknown } | null;
  const acceptable =
    record !== null &&
    typeof record === "object" &&
    typeof record.version === "number" &&
    Number.isInteger(record.version) &&
    record.version >= 1 &&
    record.version <= 9 &&
    Array.isArray(record.trades) &&
    Array.isArray(record.rules);
  if (!acceptable) throw new Error("File backup tidak valid.");
  return normalizeJournal(value);
}

/** Opens the file picker for one ".json" file; null when nothing was chosen. */
export function previewRestoreJournal(): Promise<JournalDocument | null> {
  return new Promise((resolve, reject) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,application/json";
    input.style.display = "none";
    const finish = () => input.remove();
    input.addEventListener("change", () => {
      const file = input.files?.[0];
      finish();
      if (file === undefined) {
        resolve(null);
        return;
      }
      file.text().then((text) => resolve(parsePreviewBackup(text))).catch(reject);
    });
    // Closing the picker without a choice settles the call too, where the browser reports it.
    input.addEventListener("cancel", () => {
      finish();
      resolve(null);
    });
    document.body.append(input);
    input.click();
  });
}
