// The footer of a SELL form: "Batal", and the save button that stays disabled while messages stand.
import { ShoppingCart } from "lucide-react";

export function SellFooter({ label, blocked, onCancel }: { label: string; blocked: boolean; onCancel(): void }) {
  return (
    <>
      <button type="button" className="secondary" onClick={onCancel}>
        Batal
      </button>
      <button type="submit" disabled={blocked}>
        <ShoppingCart size={15} /> {label}
      </button>
    </>
  );
}
