// The gate's centred card with the brand block, and its PIN field.
import type { FormEvent, ReactNode } from "react";
import { BrandBlock } from "../widgets/BrandBlock";
import { pinDigits } from "./pinInput";

interface AuthCardProps {
  children: ReactNode;
  /** Runs on the main button and on Enter in a field; the card decides nothing itself. */
  onSubmit?: () => void;
}

export function AuthCard({ children, onSubmit }: AuthCardProps) {
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSubmit?.();
  };
  return (
    <div className="auth-shell">
      <form className="auth-card" onSubmit={submit} noValidate autoComplete="off">
        <BrandBlock className="auth-brand" iconSize={28} tagline="SECURE DESKTOP JOURNAL" />
        {children}
      </form>
    </div>
  );
}

interface PinFieldProps {
  label: string;
  value: string;
  onChange(value: string): void;
  /** Enter in the field; without it Enter submits the card (which a disabled main button prevents). */
  onEnter?: () => void;
  autoFocus?: boolean;
}

/** A password field with the numeric keyboard hint that keeps only up to 12 digits. */
export function PinField({ label, value, onChange, onEnter, autoFocus }: PinFieldProps) {
  return (
    <label>
      {label}
      <input
        type="password"
        inputMode="numeric"
        autoComplete="off"
        autoFocus={autoFocus}
        value={value}
        onChange={(event) => onChange(pinDigits(event.target.value))}
        onKeyDown={
          onEnter &&
          ((event) => {
            if (event.key !== "Enter") return;
            event.preventDefault();
            onEnter();
          })
        }
      />
    </label>
  );
}
