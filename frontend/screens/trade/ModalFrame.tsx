// The frame of every trade modal: the overlay, the dialog with its eyebrow,
// title and close button, the body and the footer. A click on the overlay
// outside the dialog does nothing; a frame with `onSubmit` is a form.
import { useId, type FormEvent, type ReactNode, type RefObject } from "react";
import { X } from "lucide-react";
import { useModalFocus } from "./useModalFocus";

interface ModalFrameProps {
  eyebrow: string;
  title: string;
  /** The narrow dialog of the SELL forms and the evaluation. */
  narrow?: boolean;
  onClose(): void;
  /** Makes the dialog a form whose submit button (or Enter in a field) calls this. */
  onSubmit?(): void;
  footer: ReactNode;
  children: ReactNode;
}

export function ModalFrame({ eyebrow, title, narrow = false, onClose, onSubmit, footer, children }: ModalFrameProps) {
  const titleId = useId();
  const focus = useModalFocus<HTMLElement>();
  const className = narrow ? "modal close-modal" : "modal";
  const content = (
    <>
      <header>
        <div>
          <span className="eyebrow">{eyebrow}</span>
          <h2 id={titleId}>{title}</h2>
        </div>
        <button type="button" className="icon-btn" aria-label="Tutup dialog" onClick={onClose}>
          <X size={18} />
        </button>
      </header>
      {children}
      <footer>{footer}</footer>
    </>
  );
  const dialogProps = {
    className,
    role: "dialog",
    "aria-modal": true,
    "aria-labelledby": titleId,
    onKeyDown: focus.onKeyDown,
  } as const;
  return (
    <div className="overlay" role="presentation">
      {onSubmit ? (
        <form
          {...dialogProps}
          ref={focus.ref as RefObject<HTMLFormElement>}
          noValidate
          onSubmit={(event: FormEvent) => {
            event.preventDefault();
            onSubmit();
          }}
        >
          {content}
        </form>
      ) : (
        <section {...dialogProps} ref={focus.ref}>
          {content}
        </section>
      )}
    </div>
  );
}
