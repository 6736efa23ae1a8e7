// The PIN-change box that the Settings page places: only the key's wrapping
// changes on the host, the journal itself is not re-encrypted.
import { useRef, useState } from "react";
import { KeyRound, LockKeyhole } from "lucide-react";
import { errorText } from "../../bridge/commandBridge";
import { changePin } from "../../bridge/securityCommands";
import { CardTitle } from "../widgets/CardTitle";
import { PinField } from "./AuthCard";
import { newPinMessage } from "./pinInput";

export function SecuritySettingsCard() {
  const [currentPin, setCurrentPin] = useState("");
  const [newPin, setNewPin] = useState("");
  const [newPinConfirm, setNewPinConfirm] = useState("");
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState("");
  const busyRef = useRef(false);

  const submit = async () => {
    if (busyRef.current) return;
    setMessage("");
    const refused = newPinMessage(newPin, newPinConfirm);
    if (refused !== null) {
      setMessage(refused);
      return;
    }
    busyRef.current = true;
    setBusy(true);
    try {
      await changePin(currentPin, newPin);
      setCurrentPin("");
      setNewPin("");
      setNewPinConfirm("");
      setMessage("PIN berhasil diubah.");
    } catch (reason) {
      setMessage(errorText(reason));
    } finally {
      busyRef.current = false;
      setBusy(false);
    }
  };

  const ready = !busy && currentPin !== "" && newPin !== "" && newPinConfirm !== "";
  return (
    <section className="card full">
      <CardTitle title="Keamanan" subtitle="PIN lokal" />
      <div className="pin-change">
        <div>
          <KeyRound size={18} />
          <div>
            <b>Ubah PIN lokal</b>
            <small>Mengubah PIN tidak mengenkripsi ulang seluruh jurnal.</small>
          </div>
        </div>
        <div className="form-grid">
          <PinField label="PIN saat ini" value={currentPin} onChange={setCurrentPin} />
          <PinField label="PIN baru" value={newPin} onChange={setNewPin} />
          <PinField label="Konfirmasi PIN" value={newPinConfirm} onChange={setNewPinConfirm} />
        </div>
        <button type="button" disabled={!ready} onClick={() => void submit()}>
          <LockKeyhole size={15} /> Ubah PIN
        </button>
      </div>
      {message !== "" && <p className="settings-message">{message}</p>}
    </section>
  );
}
