// Stand-ins for two journal functions that are still being written elsewhere
// (load-time normalisation; the file download helper). Replaced by the real
// modules as soon as they land; keep this file narrow.
import type { JournalDocument } from "../logic/types";

export function normalizeJournal(value: unknown): JournalDocument {
  return value as JournalDocument;
}

export function downloadBlob(content: Blob, fileName: string): void {
  const url = URL.createObjectURL(content);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}
