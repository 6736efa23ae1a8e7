// Trade CSV export for spreadsheets: one row per SELL execution so partial
// sells stay visible; a trade without executions has one row.

import { todayIsoDate } from "./ids";
import { executionNetPnl, executionReturnPct, remainingLotsOf, tradeNetPnl } from "./trade";
import type { SellExecution, Trade } from "./types";
import { textOr } from "./values";

/** A cell before it is written: texts, numbers and lists; null is an empty cell. */
export type CsvCell = string | number | boolean | readonly unknown[] | null | undefined;

export const TRADE_CSV_HEADER = [
  "Trade ID",
  "Sell ID",
  "Tanggal Beli",
  "Tanggal Jual",
  "Kode",
  "Perusahaan",
  "Akun",
  "Broker",
  "Status Posisi",
  "Lot Awal",
  "Lot Jual",
  "Sisa Lot",
  "Harga Beli",
  "Harga Jual",
  "Fee BUY Posisi Rp",
  "Fee SELL Aktual Rp",
  "P&L SELL",
  "Return SELL %",
  "Net P&L Posisi",
  "Gaya Trading",
  "Setup",
  "Strategi Lama",
  "Emosi Beli",
  "Alasan Beli",
  "Kondisi Pasar Saat Beli",
  "Emosi Jual",
  "Alasan Jual",
  "Kondisi Pasar Saat Jual",
  "Setup Valid",
  "Ikuti Trading Plan",
  "Kesalahan",
  "Kesalahan Lain",
  "Pelajaran",
  "Status DES",
  "Indeks",
] as const;

export const TRADE_CSV_TYPE = "text/csv;charset=utf-8";

export function tradeCsvFileName(): string {
  return `corvinalis-trades-${todayIsoDate()}.csv`;
}

export function buildTradeCsvRows(trades: readonly Trade[]): CsvCell[][] {
  const rows: CsvCell[][] = [[...TRADE_CSV_HEADER]];
  for (const trade of trades) {
    const executions: readonly SellExecution[] = Array.isArray(trade.sellExecutions) ? trade.sellExecutions : [];
    if (executions.length === 0) {
      rows.push(tradeRow(trade, null, { sellLots: 0, remaining: remainingLotsOf(trade), buyFee: trade.buyFeeAmount }));
      continue;
    }
    const netPnl = tradeNetPnl(trade);
    let soldSoFar = 0;
    executions.forEach((execution, index) => {
      soldSoFar += execution.lots;
      rows.push(
        tradeRow(trade, execution, {
          sellLots: execution.lots,
          remaining: Math.max(0, trade.lots - soldSoFar),
          // The BUY fee belongs to the position: written once, on its first row.
          buyFee: index === 0 ? trade.buyFeeAmount : null,
          netPnl,
        }),
      );
    });
  }
  return rows;
}

interface RowFigures {
  sellLots: number;
  remaining: number;
  buyFee: number | null;
  netPnl?: number;
}

function tradeRow(trade: Trade, execution: SellExecution | null, figures: RowFigures): CsvCell[] {
  return [
    trade.id,
    execution?.id,
    trade.buyDate,
    execution?.sellDate,
    trade.code,
    trade.company,
    trade.accountName,
    trade.brokerName,
    trade.status,
    trade.lots,
    figures.sellLots,
    figures.remaining,
    trade.buyPrice,
    execution?.sellPrice,
    figures.buyFee,
    execution?.sellFeeAmount,
    execution && executionNetPnl(trade, execution),
    execution && executionReturnPct(trade, execution),
    figures.netPnl,
    trade.styleName,
    trade.setupName,
    trade.strategy,
    trade.emotion,
    trade.thesis,
    trade.buyMarketCondition,
    execution?.emotion,
    execution?.reason,
    execution?.marketCondition,
    trade.setupValid,
    trade.followedPlan,
    trade.mistakes,
    trade.customMistake,
    trade.lessons,
    trade.desStatus,
    trade.indices,
  ];
}

/** Texts as stored, numbers in shortest round-trip form with a dot, lists joined by "; ". */
function cellText(value: unknown): string {
  if (Array.isArray(value)) return value.map(cellText).join("; ");
  return textOr(value, "");
}

/** A cell's text with every double quote doubled, ready to stand between quotes. */
function escapedText(value: unknown): string {
  const text = cellText(value);
  return text.includes('"') ? text.replace(/"/g, '""') : text;
}

/** The whole file: byte-order mark, every cell quoted, rows joined by CR LF. */
export function buildTradeCsvText(trades: readonly Trade[]): string {
  // Joining with '","' quotes every cell without building one string per cell.
  const lines = buildTradeCsvRows(trades).map((row) => '"' + row.map(escapedText).join('","') + '"');
  return "\uFEFF" + lines.join("\r\n");
}
