import { CircleCheck, LoaderCircle, X } from "lucide-react";
import type { SaveStatus } from "./autosave";

const TOASTS = {
  saving: { icon: LoaderCircle, title: "Menyimpan perubahan...", note: "Mohon tunggu sebentar." },
  saved: { icon: CircleCheck, title: "Perubahan tersimpan", note: "Data diperbarui otomatis." },
  error: { icon: X, title: "Gagal menyimpan", note: "Perubahan terakhir dibatalkan." },
} as const;

export function SaveToast({ status }: { status: SaveStatus }) {
  if (status === "idle") return null;
  const { icon: Icon, title, note } = TOASTS[status];
  return (
    <div className={`save-toast ${status}`} role="status" aria-live="polite">
      <Icon size={17} />
      <div>
        <b>{title}</b>
        <small>{note}</small>
      </div>
    </div>
  );
}
