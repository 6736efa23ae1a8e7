import { readFileSync } from "node:fs";
import { afterEach, describe, expect, it, vi } from "vitest";
import { fixtureSell, fixtureTrade, REPORT_TRADES } from "./__fixtures__/reportTrades";
import type { SellExecution, Trade } from "./types";
import { executionNetPnl, executionReturnPct, tradeNetPnl } from "./trade";
import { buildTradeCsvRows, buildTradeCsvText, TRADE_CSV_HEADER, tradeCsvFileName } from "./tradeCsv";

const GOLDEN = new URL("./__fixtures__/trades-export.csv", import.meta.url);

/**
 * Strict reader of the export format: every cell quoted, "" for a quote,
 * commas between cells and CR LF between rows. Anything else fails.
 */
function readStrictCsv(text: string): string[][] {
  const rows: string[][] = [];
  let row: string[] = [];
  let i = 0;
  for (;;) {
    if (text[i] !== '"') throw new Error(`unquoted cell at offset ${i}`);
    let cell = "";
    i++;
    for (;;) {
      if (i >= text.length) throw new Error("unclosed quote");
      if (text[i] === '"') {
        if (text[i + 1] === '"') {
          cell += '"';
          i += 2;
          continue;
        }
        i++;
        break;
      }
      cell += text[i++];
    }
    row.push(cell);
    if (i === text.length) break;
    if (text[i] === ",") i++;
    else if (text.startsWith("\r\n", i)) {
      rows.push(row);
      row = [];
      i += 2;
    } else throw new Error(`unexpected ${JSON.stringify(text[i])} at offset ${i}`);
  }
  rows.push(row);
  return rows;
}

function readExport(text: string): Record<string, string>[] {
  expect(text.startsWith("\uFEFF")).toBe(true);
  const [header = [], ...rows] = readStrictCsv(text.slice(1));
  expect(header).toEqual([...TRADE_CSV_HEADER]);
  return rows.map((cells) => {
    expect(cells).toHaveLength(35);
    return Object.fromEntries(header.map((name, index) => [name, cells[index] ?? ""]));
  });
}

describe("trade CSV export", () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it("matches the golden file byte for byte", () => {
    expect(buildTradeCsvText(REPORT_TRADES)).toBe(readFileSync(GOLDEN, "utf8"));
  });

  it("reads back to the stored texts and to the same numbers", () => {
    const rows = readExport(buildTradeCsvText(REPORT_TRADES));
    const expected = REPORT_TRADES.flatMap((trade): { trade: Trade; execution: SellExecution | null }[] =>
      trade.sellExecutions.length === 0 ? [{ trade, execution: null }] : trade.sellExecutions.map((execution) => ({ trade, execution })),
    );
    expect(rows).toHaveLength(expected.length);
    rows.forEach((row, r) => {
      const { trade, execution } = expected[r]!;
      expect([row["Trade ID"], row["Kode"], row["Perusahaan"], row["Alasan Beli"], row["Pelajaran"], row["Kesalahan Lain"]]).toEqual([
        trade.id, trade.code, trade.company, trade.thesis, trade.lessons, trade.customMistake,
      ]);
      expect(row["Kesalahan"]).toBe(trade.mistakes.join("; "));
      expect(row["Indeks"]).toBe(trade.indices.join("; "));
      expect(Number(row["Harga Beli"])).toBe(trade.buyPrice);
      if (execution) {
        expect(row["Sell ID"]).toBe(execution.id);
        expect(row["Alasan Jual"]).toBe(execution.reason);
        // Shortest round-trip text: the number read back is the same double.
        expect(Number(row["Harga Jual"])).toBe(execution.sellPrice);
        expect(Number(row["P&L SELL"])).toBe(executionNetPnl(trade, execution));
        expect(Number(row["Return SELL %"])).toBe(executionReturnPct(trade, execution));
        expect(Number(row["Net P&L Posisi"])).toBe(tradeNetPnl(trade));
      }
    });
  });

  it("writes partial sells one row each, the BUY fee once, and the position's net on every row", () => {
    const rows = readExport(buildTradeCsvText(REPORT_TRADES)).filter((row) => row["Kode"] === "BRIS");
    const pick = (row: Record<string, string>) =>
      [row["Sell ID"], row["Tanggal Jual"], row["Lot Jual"], row["Sisa Lot"], row["Fee BUY Posisi Rp"], row["Emosi Jual"], row["Net P&L Posisi"]];
    expect(rows.map(pick)).toEqual([
      ["s-1", "2026-10-09", "4", "6", "2250", "Tenang", "134647.5"],
      ["s-2", "2026-10-20", "6", "0", "", "Serakah", "134647.5"],
    ]);
    // The SELL P&L cells leave the BUY fee out; the position's net takes it once.
    const sellPnl = rows.reduce((sum, row) => sum + Number(row["P&L SELL"]), 0);
    expect(sellPnl - 2250).toBe(134647.5);
  });

  it("writes an unsold trade as one row with its BUY fee and empty SELL cells", () => {
    const [row] = readExport(buildTradeCsvText(REPORT_TRADES)).filter((r) => r["Kode"] === "BBCA");
    expect(row).toMatchObject({
      "Sell ID": "", "Tanggal Jual": "", "Status Posisi": "OPEN", "Lot Awal": "3", "Lot Jual": "0", "Sisa Lot": "3",
      "Harga Jual": "", "Fee BUY Posisi Rp": "444.375", "Fee SELL Aktual Rp": "", "P&L SELL": "", "Return SELL %": "",
      "Net P&L Posisi": "", "Emosi Jual": "", "Alasan Jual": "", "Kesalahan": "", "Indeks": "",
    });
  });

  it.each<[string, number, string]>([
    ["whole price", 1500, "1500"],
    ["tiny value in exponent form", 1e-7, "1e-7"],
    ["huge value in exponent form", 1e21, "1e+21"],
    ["negative zero", -0, "0"],
    ["unrounded fraction", 0.1 + 0.2, "0.30000000000000004"],
  ])("writes a %s as %s", (_name, price, text) => {
    const trade = fixtureTrade({ id: "t", lots: 1, buyPrice: price });
    expect(buildTradeCsvRows([trade])[1]![12]).toBe(price);
    expect(readExport(buildTradeCsvText([trade]))[0]!["Harga Beli"]).toBe(text);
  });

  it("gives the byte-order mark and the header only for no trades", () => {
    const text = buildTradeCsvText([]);
    expect(text).toBe("\uFEFF" + TRADE_CSV_HEADER.map((name) => `"${name}"`).join(","));
  });

  it("keeps the given trade order and an over-sold trade's remaining lots at 0", () => {
    const oversold = fixtureTrade({
      id: "t-over",
      lots: 2,
      buyPrice: 100,
      sellExecutions: [fixtureSell({ id: "x", sellDate: "2026-01-02", lots: 3, sellPrice: 110 })],
    });
    const rows = readExport(buildTradeCsvText([oversold, REPORT_TRADES[1]!]));
    expect(rows.map((row) => [row["Trade ID"], row["Sisa Lot"]])).toEqual([["t-over", "0"], ["t-bbca", "3"]]);
  });

  it("is named by the UTC date, even just after local midnight east of UTC", () => {
    const zone = process.env.TZ;
    process.env.TZ = "Asia/Jakarta";
    try {
      vi.useFakeTimers({ now: new Date("2026-12-18T17:30:00.000Z") }); // 00:30 on the 19th in Jakarta
      expect(tradeCsvFileName()).toBe("corvinalis-trades-2026-12-18.csv");
    } finally {
      if (zone === undefined) delete process.env.TZ;
      else process.env.TZ = zone;
    }
  });
});
