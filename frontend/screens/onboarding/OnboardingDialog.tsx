// The first-run greeting: leads to Help or Settings, or is put off. No close
// button, no Escape: one of the three buttons must be used.
import { useState } from "react";
import { Rocket } from "lucide-react";
import { DialogHeading } from "../dialog/DialogHeading";

interface OnboardingDialogProps {
  onHelp(): void;
  onSettings(): void;
  onLater(dontShowAgain: boolean): void;
}

export function OnboardingDialog({ onHelp, onSettings, onLater }: OnboardingDialogProps) {
  const [dontShowAgain, setDontShowAgain] = useState(false);
  return (
    <div className="overlay app-dialog-overlay" role="presentation">
      <section className="app-dialog onboarding-dialog info" role="dialog" aria-modal="true" aria-labelledby="onboarding-title">
        <header>
          <DialogHeading icon={Rocket} title="Selamat datang di Corvinalis" titleId="onboarding-title" />
        </header>
        <p>Mulai dari Bantuan untuk memahami alur, lalu siapkan Akun Trading, Modal, Broker, dan Fee di Pengaturan.</p>
        <label className="onboarding-checkbox">
          <input type="checkbox" checked={dontShowAgain} onChange={(event) => setDontShowAgain(event.target.checked)} />
          Jangan tampilkan lagi
        </label>
        <footer>
          <button type="button" className="secondary" onClick={() => onLater(dontShowAgain)}>
            Nanti
          </button>
          <button type="button" className="secondary" onClick={onSettings}>
            Langsung ke Pengaturan
          </button>
          <button type="button" onClick={onHelp}>
            Buka Bantuan
          </button>
        </footer>
      </section>
    </div>
  );
}
