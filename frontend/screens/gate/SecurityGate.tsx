// The boot and lock gate: asks the host for the lock state once, leads through
// PIN set-up, the one-time recovery key, unlock and recovery, then draws the shell.
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import { LockKeyhole } from "lucide-react";
import { errorText, type BootState } from "../../bridge/commandBridge";
import { getBootState, recoverWithKey, setupLocalPin, unlockApp } from "../../bridge/securityCommands";
import { AuthCard, PinField } from "./AuthCard";
import { AuthError } from "./AuthError";
import { isValidPin, newPinMessage, PIN_MIN_DIGITS } from "./pinInput";

interface SecurityGateProps {
  /** Draws the shell; `lock` returns the gate to its unlock screen after the shell called `lockApp`. */
  children: (lock: () => void) => ReactNode;
}

export function SecurityGate({ children }: SecurityGateProps) {
  const [bootState, setBootState] = useState<BootState | null>(null);
  const [bootError, setBootError] = useState("");
  const [pinInput, setPinInput] = useState("");
  const [pinConfirmInput, setPinConfirmInput] = useState("");
  const [recoveryKeyText, setRecoveryKeyText] = useState("");
  const [recoveryKeySaved, setRecoveryKeySaved] = useState(false);
  const [recoveryMode, setRecoveryMode] = useState(false);
  const [busy, setBusy] = useState(false);
  const [errorLine, setErrorLine] = useState("");
  // Actions under way, read synchronously: only the unlock's Enter may start one while another runs.
  const running = useRef(0);
  const bootAsked = useRef(false);

  const askBootState = useCallback(() => {
    setBootError("");
    getBootState().then(setBootState, (reason: unknown) => setBootError(errorText(reason) || "Status keamanan tidak dapat dibaca."));
  }, []);

  useEffect(() => {
    if (bootAsked.current) return;
    bootAsked.current = true;
    askBootState();
  }, [askBootState]);

  const runAction = async (action: () => Promise<void>, { overlap = false } = {}) => {
    if (running.current > 0 && !overlap) return;
    running.current += 1;
    setBusy(true);
    setErrorLine("");
    try {
      await action();
    } catch (reason) {
      setErrorLine(errorText(reason));
    } finally {
      running.current -= 1;
      setBusy(running.current > 0);
    }
  };

  const setState = (state: BootState["state"]) =>
    setBootState((current) => ({ retryAfterSeconds: current?.retryAfterSeconds ?? 0, state }));

  const lock = useCallback(() => {
    setBootState((current) => ({ retryAfterSeconds: current?.retryAfterSeconds ?? 0, state: "LOCKED" }));
  }, []);

  if (bootState === null) {
    if (bootError === "") return <div className="loading">Memeriksa keamanan Corvinalis...</div>;
    return (
      <AuthCard>
        <AuthError message={bootError} />
        <button type="button" className="secondary" onClick={askBootState}>
          Coba lagi
        </button>
      </AuthCard>
    );
  }

  if (bootState.state === "UNLOCKED") return <>{children(lock)}</>;

  if (bootState.state === "NEEDS_PIN_SETUP") {
    if (recoveryKeyText !== "") {
      const enter = () => {
        if (!recoveryKeySaved) return;
        setPinInput("");
        setPinConfirmInput("");
        setRecoveryKeyText("");
        setState("UNLOCKED");
      };
      return (
        <AuthCard onSubmit={enter}>
          <span className="eyebrow">RECOVERY KEY</span>
          <h1>Simpan kode pemulihan</h1>
          <p>Kode ini hanya ditampilkan sekali. Kode diperlukan jika PIN terlupa atau backup dipulihkan di perangkat baru.</p>
          <div className="recovery-code" data-testid="recovery-code">
            {recoveryKeyText}
          </div>
          <label className="recovery-confirm">
            <input type="checkbox" checked={recoveryKeySaved} onChange={(event) => setRecoveryKeySaved(event.target.checked)} />
            Saya sudah menyimpan recovery key di tempat yang aman.
          </label>
          <button type="submit" disabled={!recoveryKeySaved}>
            Masuk ke Corvinalis
          </button>
        </AuthCard>
      );
    }

    const canCreate = !busy && pinInput.length >= PIN_MIN_DIGITS && pinConfirmInput.length >= PIN_MIN_DIGITS;
    const create = () => {
      if (!canCreate) return;
      void runAction(async () => {
        if (!isValidPin(pinInput)) throw new Error("PIN harus terdiri dari 8 sampai 12 digit.");
        if (pinInput !== pinConfirmInput) throw new Error("Konfirmasi PIN tidak sama.");
        const { recoveryKey } = await setupLocalPin(pinInput);
        setRecoveryKeySaved(false);
        setRecoveryKeyText(recoveryKey);
      });
    };
    return (
      <AuthCard onSubmit={create}>
        <span className="eyebrow">KEAMANAN LOKAL</span>
        <h1>Buat PIN Corvinalis</h1>
        <p>PIN digunakan untuk membuka jurnal terenkripsi pada perangkat ini.</p>
        <PinField label="PIN 8-12 digit" value={pinInput} onChange={setPinInput} autoFocus />
        <PinField label="Konfirmasi PIN" value={pinConfirmInput} onChange={setPinConfirmInput} />
        <AuthError message={errorLine} />
        <button type="submit" disabled={!canCreate}>
          <LockKeyhole size={15} />
          {busy ? "Mengenkripsi..." : "Buat PIN & Enkripsi"}
        </button>
      </AuthCard>
    );
  }

  if (!recoveryMode) {
    const canUnlock = !busy && pinInput.length >= PIN_MIN_DIGITS;
    const unlock = (overlap: boolean) =>
      void runAction(
        async () => {
          const result = await unlockApp(pinInput);
          setPinInput("");
          setState(result.state);
        },
        { overlap },
      );
    return (
      <AuthCard onSubmit={() => canUnlock && unlock(false)}>
        <span className="eyebrow">JURNAL TERKUNCI</span>
        <h1>Selamat datang kembali</h1>
        <p>Masukkan PIN untuk membuka jurnal.</p>
        {/* Enter sends whatever the field holds, even while an unlock runs: the host judges the PIN. */}
        <PinField label="PIN" value={pinInput} onChange={setPinInput} onEnter={() => unlock(true)} autoFocus />
        <AuthError message={errorLine} />
        <button type="submit" disabled={!canUnlock}>
          <LockKeyhole size={15} />
          {busy ? "Membuka..." : "Buka Jurnal"}
        </button>
        <button
          type="button"
          className="auth-link"
          onClick={() => {
            setRecoveryMode(true);
            setErrorLine("");
            setPinInput("");
          }}
        >
          Lupa PIN? Gunakan recovery key
        </button>
      </AuthCard>
    );
  }

  const canRecover = !busy && recoveryKeyText !== "" && pinInput.length >= PIN_MIN_DIGITS;
  const recover = () => {
    if (!canRecover) return;
    void runAction(async () => {
      const refused = newPinMessage(pinInput, pinConfirmInput);
      if (refused !== null) throw new Error(refused);
      const result = await recoverWithKey(recoveryKeyText, pinInput);
      setPinInput("");
      setPinConfirmInput("");
      setRecoveryKeyText("");
      setRecoveryMode(false);
      setState(result.state);
    });
  };
  return (
    <AuthCard onSubmit={recover}>
      <span className="eyebrow">PEMULIHAN PIN</span>
      <h1>Buat PIN baru</h1>
      <p>Masukkan recovery key yang ditampilkan saat PIN dibuat, lalu tentukan PIN baru.</p>
      <label>
        Recovery key
        <input
          type="text"
          autoComplete="off"
          spellCheck={false}
          autoFocus
          value={recoveryKeyText}
          onChange={(event) => setRecoveryKeyText(event.target.value.toUpperCase())}
        />
      </label>
      <PinField label="PIN baru" value={pinInput} onChange={setPinInput} />
      <PinField label="Konfirmasi PIN baru" value={pinConfirmInput} onChange={setPinConfirmInput} />
      <AuthError message={errorLine} />
      <button type="submit" disabled={!canRecover}>
        {busy ? "Memulihkan..." : "Pulihkan Jurnal"}
      </button>
      <button
        type="button"
        className="auth-link"
        onClick={() => {
          setRecoveryMode(false);
          setErrorLine("");
        }}
      >
        Kembali ke login
      </button>
    </AuthCard>
  );
}
