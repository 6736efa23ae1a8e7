// A small journal for the export tests: partial sells, an unsold trade, and
// texts with commas, double quotes and line breaks. Fixed ids and times keep
// the golden file stable.

import { DEFAULT_SETTINGS } from "../accounts";
import { createTrade, deriveTradeState } from "../trade";
import type { SellExecution, Trade } from "../types";

const STAMP = "2026-11-02T02:15:00.000Z";

export function fixtureTrade(fields: Partial<Trade>): Trade {
  return deriveTradeState({ ...createTrade(DEFAULT_SETTINGS), createdAt: STAMP, updatedAt: STAMP, ...fields });
}

export function fixtureSell(fields: Partial<SellExecution> & Pick<SellExecution, "id" | "sellDate" | "lots" | "sellPrice">): SellExecution {
  return {
    sellFeeAmount: 0,
    emotion: "",
    reason: "",
    marketCondition: "",
    createdAt: STAMP,
    updatedAt: STAMP,
    ...fields,
  };
}

export const REPORT_TRADES: Trade[] = [
  // Sold as 4 then 6; the later-stored execution is dated earlier and sorts first.
  fixtureTrade({
    id: "t-bris",
    buyDate: "2026-10-01",
    code: "BRIS",
    company: "Bank Syariah Indonesia Tbk",
    accountName: "Akun Utama",
    brokerName: "Mandiri Sekuritas",
    lots: 10,
    buyPrice: 1500,
    buyFeeAmount: 2250,
    styleName: "Swing",
    setupName: "Breakout",
    strategy: "Breakout",
    emotion: "Tenang",
    thesis: 'Breakout, volume "besar"\r\nlanjut ke resistance',
    buyMarketCondition: "Uptrend kuat",
    sellExecutions: [
      fixtureSell({ id: "s-2", sellDate: "2026-10-20", lots: 6, sellPrice: 1655, sellFeeAmount: 2482.5, emotion: "Serakah", reason: "TP2, sisa habis", marketCondition: "Sideways" }),
      fixtureSell({ id: "s-1", sellDate: "2026-10-09", lots: 4, sellPrice: 1620, sellFeeAmount: 1620, emotion: "Tenang", reason: 'TP1 "aman"', marketCondition: "Uptrend kuat" }),
    ],
    setupValid: "YES",
    followedPlan: "NO",
    mistakes: ["FOMO", "Entering too early"],
    customMistake: "Terlalu cepat, tanpa konfirmasi",
    lessons: "Tunggu\nkonfirmasi",
    desStatus: "SYARIAH",
    syariahClass: "JII",
    sector: "Financials",
    indices: ["JII", "JII70", "ISSI"],
  }),
  // Bought, never sold.
  fixtureTrade({
    id: "t-bbca",
    buyDate: "2026-10-15",
    code: "BBCA",
    company: "Bank Central Asia, Tbk",
    lots: 3,
    buyPrice: 9875,
    buyFeeAmount: 444.375,
    emotion: "FOMO",
    thesis: "",
    desStatus: "NON_SYARIAH",
  }),
  // Partly sold at a loss with a fractional price.
  fixtureTrade({
    id: "t-tlkm",
    buyDate: "2026-09-03",
    code: "TLKM",
    company: "Telkom Indonesia",
    lots: 5,
    buyPrice: 3333,
    buyFeeAmount: 249.975,
    emotion: "Ragu",
    thesis: "Rebound dari support",
    sellExecutions: [
      fixtureSell({ id: "s-3", sellDate: "2026-09-10", lots: 2, sellPrice: 3210.5, sellFeeAmount: 160.525, emotion: "Takut", reason: "Cut loss" }),
    ],
  }),
];
