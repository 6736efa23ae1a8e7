// The frame of every trade modal: the overlay, the dialog with its eyebrow,
// title and close button, the body and the footer. A click on the overlay
// outside the dialog does nothing; a frame with `onSubmit` is a form. The
// page's root holds the keyboard inside every modal dialog (focus on open,
// Tab kept inside, focus given back), so the frame only names itself one.
import { useId, type FormEvent, type ReactNode } from "react";
import { X } from "lucide-react";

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
  } as const;
  return (
    <div className="overlay" role="presentation">
      {onSubmit ? (
        <form
          {...dialogProps}
          noValidate
          onSubmit={(event: FormEvent) => {
            event.preventDefault();
            onSubmit();
          }}
        >
          {content}
        </form>
      ) : (
        <section {...dialogProps}>
          {content}
        </section>
      )}
    </div>
  );
}
