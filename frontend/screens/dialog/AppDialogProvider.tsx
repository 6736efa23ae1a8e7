// The page's own modal message boxes (alert, confirm, prompt, choice). One
// dialog at a time; it lies above every screen, the gate's included.
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { CircleHelp, Info, TriangleAlert, X } from "lucide-react";
import { DialogHeading } from "./DialogHeading";
import type { AppDialogService, DialogMode, DialogRequest } from "./dialogTypes";
import { watchModalFocus } from "./modalFocus";

interface OpenDialog {
  request: DialogRequest;
  mode: DialogMode;
}

const DialogContext = createContext<AppDialogService | null>(null);

export function useAppDialog(): AppDialogService {
  const service = useContext(DialogContext);
  if (service === null) throw new Error("useAppDialog harus digunakan di dalam AppDialogProvider.");
  return service;
}

const asText = (raw: unknown): string | null => (typeof raw === "string" ? raw : null);

export function AppDialogProvider({ children }: { children: ReactNode }) {
  const [open, setOpen] = useState<OpenDialog | null>(null);
  const [inputText, setInputText] = useState("");
  // The settle function of the open dialog's promise; a ref so that a replacing
  // request in the same tick still finds the one it replaces.
  const settleRef = useRef<((raw: unknown) => void) | null>(null);

  // The provider is the page's root, so it holds the keyboard for every modal: its own and the screens'.
  useEffect(() => watchModalFocus(document), []);

  const close = useCallback((raw: unknown) => {
    const settle = settleRef.current;
    settleRef.current = null;
    setOpen(null);
    settle?.(raw);
  }, []);

  const show = useCallback((mode: DialogMode, request: DialogRequest | string): Promise<unknown> => {
    const normalized: DialogRequest = typeof request === "string" ? { message: request } : request;
    // A replaced dialog settles as if it had been closed, so its caller never waits forever.
    settleRef.current?.(null);
    return new Promise<unknown>((resolve) => {
      settleRef.current = resolve;
      setInputText(normalized.input?.initialValue ?? "");
      setOpen({ request: normalized, mode });
    });
  }, []);

  const service = useMemo<AppDialogService>(
    () => ({
      alert: async (request) => {
        await show("alert", request);
      },
      confirm: async (request) => {
        const raw = await show("confirm", request);
        return raw === true || (typeof raw === "string" && raw !== "");
      },
      prompt: async (request) => asText(await show("prompt", request)),
      choice: async (request) => asText(await show("choice", request)),
    }),
    [show],
  );

  return (
    <DialogContext.Provider value={service}>
      {children}
      {open && <DialogView dialog={open} inputText={inputText} onInput={setInputText} onClose={close} />}
    </DialogContext.Provider>
  );
}

interface DialogViewProps {
  dialog: OpenDialog;
  inputText: string;
  onInput(text: string): void;
  onClose(raw: unknown): void;
}

function DialogView({ dialog, inputText, onInput, onClose }: DialogViewProps) {
  const { request, mode } = dialog;
  const kind = request.kind ?? "info";
  const trimmed = inputText.trim();
  const submittable = !(request.input?.required && trimmed === "");
  const Icon = kind === "danger" || kind === "warning" ? TriangleAlert : mode === "confirm" ? CircleHelp : Info;
  const confirmValue = mode === "prompt" ? trimmed : true;

  return (
    <div className="overlay app-dialog-overlay" role="presentation">
      <section className={`app-dialog ${kind}`} role="dialog" aria-modal="true" aria-labelledby="app-dialog-title">
        <header>
          <DialogHeading icon={Icon} title={request.title ?? "Corvinalis"} titleId="app-dialog-title" />
          <button type="button" className="icon-btn" aria-label="Tutup dialog" onClick={() => onClose(mode === "alert" ? true : null)}>
            <X size={18} />
          </button>
        </header>
        <p>{request.message}</p>
        {request.input && (
          <label>
            {request.input.label}
            <input
              autoFocus
              type={request.input.type ?? "text"}
              placeholder={request.input.placeholder}
              value={inputText}
              onChange={(event) => onInput(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === "Enter" && submittable) {
                  event.preventDefault();
                  onClose(trimmed);
                }
              }}
            />
          </label>
        )}
        <footer>
          {mode === "choice" ? (
            (request.actions ?? []).map((action) => (
              <button
                key={action.value}
                type="button"
                className={action.variant === "secondary" ? "secondary" : action.variant === "danger" ? "danger-btn" : undefined}
                onClick={() => onClose(action.value)}
              >
                {action.label}
              </button>
            ))
          ) : (
            <>
              {mode !== "alert" && (
                <button type="button" className="secondary" onClick={() => onClose(null)}>
                  {request.cancelLabel ?? "Batal"}
                </button>
              )}
              <button
                type="button"
                className={mode === "confirm" && kind === "danger" ? "danger-btn" : undefined}
                disabled={!submittable}
                onClick={() => onClose(confirmValue)}
              >
                {request.confirmLabel ?? (mode === "alert" ? "Tutup" : "Konfirmasi")}
              </button>
            </>
          )}
        </footer>
      </section>
    </div>
  );
}
