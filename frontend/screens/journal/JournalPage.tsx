// The trade journal page: the open positions, the search and status filter,
// and the table of the trades that the shell's journal filter lets through.
import { Search } from "lucide-react";
import type { PositionSummary } from "../../logic/positions";
import type { Trade } from "../../logic/types";
import type { JournalStatusFilter } from "../shell/filters";
import { NewTradeButton } from "../widgets/NewTradeButton";
import { PageHeader } from "../widgets/PageHeader";
import { ActivePositionsPanel } from "./ActivePositionsPanel";
import { TradeTable, type TradeRowActions } from "./TradeTable";

const STATUS_CHOICES: readonly JournalStatusFilter[] = ["ALL", "OPEN", "CLOSED"];

export interface JournalPageProps extends TradeRowActions {
  /** The trades the journal filter lets through, in stored order. */
  trades: readonly Trade[];
  positions: readonly PositionSummary[];
  journalSearch: string;
  onSearchChange(search: string): void;
  journalStatusFilter: JournalStatusFilter;
  /** Also turns the pending-evaluation switch off (the shell's setter does). */
  onStatusFilterChange(status: JournalStatusFilter): void;
  pendingEvaluationOnly: boolean;
  onShowAllClosed(): void;
  onNewTrade(): void;
  onBuyPosition(summary: PositionSummary): void;
  onSellPosition(summary: PositionSummary): void;
}

export function JournalPage({ trades, onEdit, onCloseTrade, onHistory, onEvaluate, onDelete, ...props }: JournalPageProps) {
  const { journalSearch, journalStatusFilter } = props;
  return (
    <>
      <PageHeader eyebrow="JURNAL TRADE" title="Jurnal Trade" action={<NewTradeButton onClick={props.onNewTrade} />} />
      <ActivePositionsPanel summaries={props.positions} onBuy={props.onBuyPosition} onSell={props.onSellPosition} />
      <div className="toolbar">
        <label className="search">
          <Search size={14} />
          <input
            type="search"
            aria-label="Cari trade"
            placeholder="Cari saham, gaya, atau setup..."
            value={journalSearch}
            onChange={(event) => props.onSearchChange(event.target.value)}
          />
        </label>
        <div className="segmented" role="group" aria-label="Status trade">
          {STATUS_CHOICES.map((status) => (
            <button
              key={status}
              type="button"
              className={status === journalStatusFilter ? "active" : undefined}
              aria-pressed={status === journalStatusFilter}
              onClick={() => props.onStatusFilterChange(status)}
            >
              {status}
            </button>
          ))}
        </div>
      </div>
      {props.pendingEvaluationOnly && (
        <div className="journal-filter-note">
          <span>Menampilkan trade CLOSED yang perlu evaluasi pasca exit.</span>
          <button type="button" className="secondary" onClick={props.onShowAllClosed}>
            Tampilkan semua CLOSED
          </button>
        </div>
      )}
      <div className="card">
        <TradeTable
          trades={trades}
          onEdit={onEdit}
          onCloseTrade={onCloseTrade}
          onHistory={onHistory}
          onEvaluate={onEvaluate}
          onDelete={onDelete}
        />
      </div>
    </>
  );
}
