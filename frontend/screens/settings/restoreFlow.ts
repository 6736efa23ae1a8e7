// "Restore Backup": key prompt, the old-backup confirmation, the Open dialog,
// the restore confirmation, the safety backup of the current journal, and only
// then the replacement. Each step may end the flow; a failure shows the host's
// message and leaves the journal as it was.
import type { AppDialogService } from "../dialog/dialogTypes";
import type { JournalDocument } from "../../logic/types";
import { errorText } from "../../bridge/commandBridge";

export interface RestoreCommands {
  backupJournal(document: JournalDocument): Promise<string>;
  restoreJournal(recoveryKey: string): Promise<JournalDocument | null>;
}

export const BACKUP_FAILED_TITLE = "Backup Gagal";
export const RESTORE_FAILED_TITLE = "Restore Gagal";

export async function runBackup(dialog: AppDialogService, commands: RestoreCommands, current: JournalDocument): Promise<void> {
  try {
    await commands.backupJournal(current);
  } catch (reason) {
    await dialog.alert({ title: BACKUP_FAILED_TITLE, message: errorText(reason), kind: "danger" });
  }
}

/** `current` is asked for when the safety backup is written, so a change made meanwhile is in it. */
export async function runRestore(
  dialog: AppDialogService,
  commands: RestoreCommands,
  current: () => JournalDocument,
  replaceData: (document: JournalDocument) => void,
): Promise<void> {
  const key =
    (await dialog.prompt({
      title: "Pulihkan Backup",
      message: "Masukkan recovery key dari backup. Kosongkan hanya untuk backup JSON versi lama.",
      input: { label: "Recovery key", type: "password" },
      confirmLabel: "Pilih Backup",
    })) ?? "";
  if (key === "") {
    const plain = await dialog.confirm({
      title: "Backup JSON Lama",
      message: "Lanjutkan memilih backup JSON lama tanpa recovery key?",
      kind: "warning",
    });
    if (!plain) return;
  }
  try {
    const restored = await commands.restoreJournal(key);
    if (restored === null) return;
    const confirmed = await dialog.confirm({
      title: "Konfirmasi Restore",
      message: "Pulihkan backup ini? Data saat ini akan dibuatkan safety backup terlebih dahulu.",
      kind: "warning",
      confirmLabel: "Pulihkan",
    });
    if (!confirmed) return;
    const safetyPath = await commands.backupJournal(current());
    if (safetyPath === "") return;
    replaceData(restored);
  } catch (reason) {
    await dialog.alert({ title: RESTORE_FAILED_TITLE, message: errorText(reason), kind: "danger" });
  }
}
