// The shell's document: one load, every change through `updateJournal`,
// autosave with rollback, and the lock (button and idle) that first sends a
// change still waiting for its save.
import { useCallback, useEffect, useRef, useState } from "react";
import { errorText } from "../../bridge/commandBridge";
import { loadJournal, saveJournal } from "../../bridge/journalPersistence";
import { lockApp } from "../../bridge/securityCommands";
import { createEmptyJournal } from "../../logic/catalogues";
import type { JournalDocument } from "../../logic/types";
import { useAppDialog } from "../dialog/AppDialogProvider";
import { Autosave, watchIdle, type SaveStatus } from "./autosave";

export type JournalChange = (current: JournalDocument) => JournalDocument;

export interface JournalStore {
  journal: JournalDocument;
  loaded: boolean;
  /** The host's message when the load failed; "" otherwise. */
  loadError: string;
  saveStatus: SaveStatus;
  updateJournal(change: JournalChange): boolean;
  /** The document as held at this moment (newer than `journal` inside an awaited handler). */
  currentJournal(): JournalDocument;
  retryLoad(): void;
  lockNow(): Promise<void>;
}

export function useJournalStore(onLocked: () => void): JournalStore {
  const dialog = useAppDialog();
  const [journal, setJournal] = useState<JournalDocument>(createEmptyJournal);
  const [loaded, setLoaded] = useState(false);
  const [loadError, setLoadError] = useState("");
  const [saveStatus, setSaveStatus] = useState<SaveStatus>("idle");
  const [loadAttempt, setLoadAttempt] = useState(0);
  // The document as held now, so that changes in one tick build on each other.
  const current = useRef(journal);
  const autosave = useRef<Autosave<JournalDocument> | null>(null);
  const locking = useRef(false);

  const show = useCallback((document: JournalDocument) => {
    current.current = document;
    setJournal(document);
  }, []);

  useEffect(() => {
    const instance = new Autosave<JournalDocument>({
      save: saveJournal,
      rollback: show,
      status: setSaveStatus,
      saveFailed: (message) => void dialog.alert({ title: "Data Tidak Tersimpan", kind: "danger", message }),
    });
    autosave.current = instance;
    return () => instance.dispose();
  }, [dialog, show]);

  useEffect(() => {
    let active = true;
    setLoadError("");
    loadJournal().then(
      (document) => {
        if (!active) return;
        autosave.current?.loaded(document);
        show(document);
        setLoaded(true);
      },
      // Nothing is saved before a load succeeded, so the stored journal stays as it was.
      (reason: unknown) => active && setLoadError(errorText(reason) || "Jurnal tidak dapat dimuat."),
    );
    return () => {
      active = false;
    };
  }, [loadAttempt, show]);

  useEffect(() => {
    if (loaded) autosave.current?.schedule(journal);
  }, [journal, loaded]);

  const updateJournal = useCallback(
    (change: JournalChange) => {
      const next = change(current.current);
      autosave.current?.changed();
      show(next);
      return true;
    },
    [show],
  );

  const lockNow = useCallback(async () => {
    if (locking.current) return;
    locking.current = true;
    try {
      await autosave.current?.flush();
      await lockApp();
      onLocked();
    } catch {
      // The host refused the lock: the journal stays open, as it is on the host.
    } finally {
      locking.current = false;
    }
  }, [onLocked]);

  const lockRef = useRef(lockNow);
  lockRef.current = lockNow;
  useEffect(() => watchIdle(window, () => void lockRef.current()), []);

  const retryLoad = useCallback(() => setLoadAttempt((attempt) => attempt + 1), []);

  const currentJournal = useCallback(() => current.current, []);

  return { journal, loaded, loadError, saveStatus, updateJournal, currentJournal, retryLoad, lockNow };
}
