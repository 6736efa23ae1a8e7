import { Plus } from "lucide-react";

/** The page header's "Trade Baru" action of the Dashboard and the journal page. */
export function NewTradeButton({ onClick }: { onClick(): void }) {
  return (
    <button type="button" onClick={onClick}>
      <Plus size={15} /> Trade Baru
    </button>
  );
}
