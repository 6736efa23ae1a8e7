// Journal documents for the desktop tests and figures: structurally valid
// version-9 documents as the page would send them.
import { randomUUID } from "node:crypto";

export function tradeRecord(index: number) {
  const closed = index % 3 === 0;
  const lots = 10 + (index % 40);
  return {
    id: randomUUID(),
    code: ["BBCA", "TLKM", "ASII", "BMRI", "ANTM"][index % 5],
    buyDate: `2025-${String((index % 12) + 1).padStart(2, "0")}-${String((index % 28) + 1).padStart(2, "0")}`,
    buyPrice: 1000 + (index % 500) * 5,
    lots,
    buyFeeAmount: 1500 + (index % 7),
    status: closed ? "CLOSED" : "OPEN",
    accountId: "account-default",
    tradingStyle: "SWING",
    setup: "Breakout",
    emotionBuy: "TENANG",
    stopLoss: 950,
    notes: `Catatan trade nomor ${index}: entry sesuai rencana, volume di atas rata-rata.`,
    linkedPlanId: null,
    sellExecutions: closed
      ? [{ id: randomUUID(), sellDate: "2026-01-05", lots, sellPrice: 1100 + (index % 300), sellFeeAmount: 2500, emotionSell: "PUAS" }]
      : [],
    createdAt: "2026-01-02T03:04:05.000Z",
    updatedAt: "2026-01-02T03:04:05.000Z",
  };
}

export function journalWithTrades(count: number) {
  return {
    version: 9,
    trades: Array.from({ length: count }, (_, i) => tradeRecord(i)),
    rules: [{ id: randomUUID(), text: "Selalu pasang stop loss.", createdAt: "2026-01-02T03:04:05.000Z" }],
    systemDisciplines: [],
    settings: { initialCapital: 100000000, shariaMode: false },
    accounts: [{ id: "account-default", name: "Akun Utama" }],
    stockMaster: [],
    stockImportMetadata: null,
    tradingPlans: [],
    tradingStyles: ["SWING"],
    tradeSetups: ["Breakout"],
  };
}
