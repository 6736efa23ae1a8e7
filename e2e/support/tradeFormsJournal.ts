// The journal of the trade-form tests, made with the page's own logic: a
// small stock master, one partly sold trade and one position of two BUYs.
import { createEmptyJournal } from "../../frontend/logic/catalogues";
import { newTradeRecord, upsertSellExecution } from "../../frontend/logic/trade";
import type { JournalDocument, SellExecution, StockMasterEntry, Trade } from "../../frontend/logic/types";

const STAMP = "2026-01-02T03:04:05.000Z";

function stock(code: string, company: string, desStatus: StockMasterEntry["desStatus"], indices = ""): StockMasterEntry {
  const list = indices.split(" ");
  return {
    code,
    company,
    desStatus,
    desPeriod: "2025-2",
    sector: "Keuangan",
    jii: list.includes("JII"),
    jii70: list.includes("JII70"),
    issi: list.includes("ISSI"),
  };
}

export const STOCKS: StockMasterEntry[] = [
  stock("BBCA", "Bank Central Asia Tbk", "NON_SYARIAH"),
  stock("BBRI", "Bank Rakyat Indonesia (Persero) Tbk", "NON_SYARIAH"),
  stock("BRIS", "Bank Syariah Indonesia Tbk", "SYARIAH", "JII70 ISSI"),
  stock("TLKM", "Telkom Indonesia (Persero) Tbk", "SYARIAH", "JII JII70 ISSI"),
];

/** `count` made-up entries after the real ones, for the typing benchmark. */
export function stockMasterOf(count: number): StockMasterEntry[] {
  const extra = Array.from({ length: Math.max(0, count - STOCKS.length) }, (_, index) => {
    const code = `S${String(index).padStart(3, "0")}`;
    return stock(code, `Perusahaan Contoh ${index} Tbk`, index % 3 === 0 ? "SYARIAH" : index % 3 === 1 ? "NON_SYARIAH" : "UNKNOWN");
  });
  return [...STOCKS, ...extra];
}

function buy(id: string, code: string, company: string, buyDate: string, lots: number, buyPrice: number, document: JournalDocument): Trade {
  const account = document.accounts[0];
  return {
    ...newTradeRecord(id, buyDate, STAMP, document.settings, account),
    code,
    company,
    lots,
    buyPrice,
    buyFeeAmount: 1500,
    stopLoss: buyPrice - 50,
    emotion: "Tenang",
    thesis: "Breakout dengan volume di atas rata-rata.",
    buyMarketCondition: "Uptrend kuat",
  };
}

export function sale(id: string, sellDate: string, lots: number, sellPrice: number, sellFeeAmount: number, emotion = "Tenang"): SellExecution {
  return {
    id,
    sellDate,
    lots,
    sellPrice,
    sellFeeAmount,
    emotion,
    reason: "Target pertama tercapai.",
    marketCondition: "Sideways",
    createdAt: STAMP,
    updatedAt: STAMP,
  };
}

/**
 * ASII: 10 lots at 1,000 with 4 sold at 1,100. ANTM: 5 lots at 1,000 on
 * 5 Jan and 3 lots at 1,200 on 20 Jan, nothing sold. TLKM: 5 lots at 3,000
 * all sold at 2,800, not yet evaluated.
 */
export function tradeFormsJournal(stockCount = STOCKS.length): JournalDocument {
  const document = createEmptyJournal(STAMP);
  document.settings = { ...document.settings, onboardingCompletedAt: STAMP };
  const asii = upsertSellExecution(buy("asii", "ASII", "Astra International Tbk", "2026-01-06", 10, 1000, document), sale("asii-1", "2026-01-15", 4, 1100, 1100), STAMP);
  const tlkm = upsertSellExecution(
    { ...buy("tlkm", "TLKM", "Telkom Indonesia (Persero) Tbk", "2026-01-07", 5, 3000, document), desStatus: "SYARIAH" },
    sale("tlkm-1", "2026-01-21", 5, 2800, 3500, "Takut"),
    STAMP,
  );
  document.trades = [
    tlkm,
    buy("antm-new", "ANTM", "Aneka Tambang Tbk", "2026-01-20", 3, 1200, document),
    buy("antm-old", "ANTM", "Aneka Tambang Tbk", "2026-01-05", 5, 1000, document),
    asii,
  ];
  document.stockMaster = stockMasterOf(stockCount);
  return document;
}
