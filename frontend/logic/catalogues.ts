// Built-in catalogues (styles, setups, personal rules, discipline templates,
// securities firms), the Reports page's empty filter and the empty journal.
// They are shared by every journal that uses them, so they are frozen.

import { DEFAULT_SETTINGS, defaultAccounts } from "./accounts";
import { nowTimestamp } from "./ids";
import {
  JOURNAL_VERSION,
  type BrokerFirm,
  type JournalDocument,
  type PersonalRule,
  type ReportFilter,
  type SystemDiscipline,
  type SystemDisciplineTemplate,
  type TradeSetup,
  type TradingStyle,
} from "./types";
import { deepFreeze } from "./values";

function catalogue(entries: [string, string, string][]): { id: string; name: string; description: string; notes: string; builtIn: boolean }[] {
  return entries.map(([id, name, description]) => ({ id, name, description, notes: "", builtIn: true }));
}

export const BUILT_IN_TRADING_STYLES: TradingStyle[] = deepFreeze(
  catalogue([
    ["scalping", "Scalping", "Transaksi sangat pendek dengan target pergerakan kecil."],
    ["day-trading", "Day Trading", "Posisi dibuka dan ditutup pada hari bursa yang sama."],
    ["swing", "Swing Trading", "Posisi ditahan beberapa hari hingga beberapa minggu."],
    ["positional", "Positional Trading", "Posisi mengikuti tren menengah hingga panjang."],
  ]),
);

export const BUILT_IN_TRADE_SETUPS: TradeSetup[] = deepFreeze(
  catalogue([
    ["breakout", "Breakout", "Entry setelah harga menembus level penting."],
    ["pullback", "Pullback", "Entry ketika harga terkoreksi dalam tren yang masih valid."],
    ["reversal", "Reversal", "Entry saat terdapat konfirmasi pembalikan arah."],
    ["momentum", "Momentum", "Entry mengikuti akselerasi harga dan volume."],
    ["trend-following", "Trend Following", "Entry searah tren utama."],
    ["support-bounce", "Support Bounce", "Entry setelah pantulan terkonfirmasi dari area support."],
    ["bandarmology", "Bandarmology", "Setup berdasarkan pembacaan akumulasi dan distribusi pelaku besar."],
    ["ipo", "IPO", "Setup khusus saham yang baru tercatat."],
    ["dividend", "Dividend / Cum Date", "Setup berbasis dividen dan jadwal cum date."],
    ["other", "Lainnya", "Setup yang belum tercakup katalog bawaan."],
  ]),
);

export const DEFAULT_PERSONAL_RULES: PersonalRule[] = deepFreeze(
  (
    [
      ["plan-first", "Berpikir sebelum klik BUY", "Jeda sebentar dan pastikan keputusan masuk posisi bukan reaksi spontan."],
      ["fomo-check", "Cek FOMO", "Jika merasa takut tertinggal, tuliskan alasan objektif sebelum lanjut."],
      [
        "exit-honesty",
        "Jujur saat exit",
        "Catat alasan SELL sesuai kondisi sebenarnya, bukan pembenaran setelah harga bergerak.",
      ],
      ["review", "Evaluasi setelah posisi selesai", "Isi post-exit evaluation agar pola emosi dan kesalahan bisa terbaca."],
      ["no-revenge", "Tidak revenge trading", "Jika baru rugi, berhenti sejenak sebelum membuat keputusan berikutnya."],
    ] as [string, string, string][]
  ).map(([id, title, description], position) => ({
    id,
    title,
    description,
    sortOrder: position,
    enabled: true,
    scope: "GLOBAL" as const,
    scopeId: null,
    scopeLabel: "Aturan Umum",
  })),
);

export const SYSTEM_DISCIPLINE_TEMPLATES: SystemDisciplineTemplate[] = deepFreeze([
  {
    id: "sys-require-stop-loss",
    type: "REQUIRE_STOP_LOSS",
    title: "Wajib punya stop loss",
    description: "Trade atau Trading Plan sebaiknya memiliki level invalidasi sebelum masuk posisi.",
    value: null,
    unit: "boolean",
  },
  {
    id: "sys-max-risk",
    type: "MAX_RISK_PER_TRADE",
    title: "Maksimal risiko per trade",
    description: "Estimasi risiko berdasarkan entry, stop loss, lot, dan fee tidak melebihi batas modal.",
    value: 2,
    unit: "%",
  },
  {
    id: "sys-max-active-positions",
    type: "MAX_ACTIVE_POSITIONS",
    title: "Maksimal posisi aktif",
    description: "Batasi jumlah posisi terbuka agar semua trade tetap bisa dipantau.",
    value: 5,
    unit: "posisi",
  },
  {
    id: "sys-min-risk-reward",
    type: "MIN_RISK_REWARD",
    title: "Minimal rasio risiko/imbal hasil TP1",
    description: "Target TP1 sebaiknya cukup besar dibanding risiko ke stop loss.",
    value: 1.5,
    unit: "x",
  },
  {
    id: "sys-require-plan",
    type: "REQUIRE_TRADING_PLAN",
    title: "Peringatan BUY tanpa Trading Plan",
    description: "BUY langsung tanpa Trading Plan akan ditandai sebagai keputusan di luar plan.",
    value: null,
    unit: "boolean",
  },
  {
    id: "sys-max-capital-usage",
    type: "MAX_CAPITAL_USAGE",
    title: "Maksimal modal di posisi terbuka",
    description: "Total modal yang sedang berada di posisi terbuka sebaiknya tidak melewati batas.",
    value: 70,
    unit: "%",
  },
]);

export const DEFAULT_SYSTEM_DISCIPLINES: SystemDiscipline[] = deepFreeze(
  SYSTEM_DISCIPLINE_TEMPLATES.map((template, position) => ({
    ...template,
    enabled: true,
    severity: "WARNING" as const,
    builtIn: true,
    sortOrder: position,
  })),
);

/** Exchange member firms offered as an account's broker, in code order. */
export const BROKER_FIRMS: BrokerFirm[] = deepFreeze([
  { code: "AA", name: "Aldiracita Sekuritas Indonesia" },
  { code: "AF", name: "Harita Kencana Sekuritas" },
  { code: "AG", name: "Kiwoom Sekuritas Indonesia" },
  { code: "AH", name: "Shinhan Sekuritas Indonesia" },
  { code: "AI", name: "UOB Kay Hian Sekuritas" },
  { code: "AK", name: "UBS Sekuritas Indonesia" },
  { code: "AO", name: "Erdikha Elit Sekuritas" },
  { code: "AP", name: "Pacific Sekuritas Indonesia" },
  { code: "AR", name: "Binaartha Sekuritas" },
  { code: "AT", name: "Phintraco Sekuritas" },
  { code: "AZ", name: "Sucor Sekuritas" },
  { code: "BB", name: "Verdhana Sekuritas Indonesia" },
  { code: "BK", name: "J.P. Morgan Sekuritas Indonesia" },
  { code: "BQ", name: "Korea Investment And Sekuritas Indonesia" },
  { code: "BR", name: "Trust Sekuritas" },
  { code: "BS", name: "Equity Sekuritas Indonesia" },
  { code: "CC", name: "Mandiri Sekuritas" },
  { code: "CD", name: "Mega Capital Sekuritas" },
  { code: "CP", name: "KB Valbury Sekuritas" },
  { code: "CS", name: "Credit Suisse Sekuritas Indonesia" },
  { code: "DD", name: "Makinta Securities" },
  { code: "DH", name: "Sinarmas Sekuritas" },
  { code: "DR", name: "RHB Sekuritas Indonesia" },
  { code: "DX", name: "Bahana Sekuritas" },
  { code: "EL", name: "Evergreen Sekuritas Indonesia" },
  { code: "EP", name: "MNC Sekuritas" },
  { code: "ES", name: "Ekokapital Sekuritas" },
  { code: "FO", name: "Forte Global Sekuritas" },
  { code: "FS", name: "Yuanta Sekuritas Indonesia" },
  { code: "GA", name: "BNC Sekuritas Indonesia" },
  { code: "GR", name: "Panin Sekuritas" },
  { code: "HD", name: "KGI Sekuritas Indonesia" },
  { code: "HP", name: "Henan Putihrai Sekuritas" },
  { code: "IF", name: "Samuel Sekuritas Indonesia" },
  { code: "II", name: "Danatama Makmur Sekuritas" },
  { code: "IN", name: "Investindo Nusantara Sekuritas" },
  { code: "IU", name: "Indo Capital Sekuritas" },
  { code: "KI", name: "Ciptadana Sekuritas Asia" },
  { code: "KK", name: "Phillip Sekuritas Indonesia" },
  { code: "KZ", name: "CLSA Sekuritas Indonesia" },
  { code: "LG", name: "Trimegah Sekuritas Indonesia" },
  { code: "LS", name: "Reliance Sekuritas Indonesia" },
  { code: "MG", name: "Semesta Indovest Sekuritas" },
  { code: "MI", name: "Victoria Sekuritas Indonesia" },
  { code: "MS", name: "Morgan Stanley Sekuritas Indonesia" },
  { code: "MU", name: "Minna Padi Investama Sekuritas" },
  { code: "NI", name: "BNI Sekuritas" },
  { code: "OD", name: "BRI Danareksa Sekuritas" },
  { code: "PC", name: "FAC Sekuritas Indonesia" },
  { code: "PD", name: "Indo Premier Sekuritas" },
  { code: "PF", name: "Danasakti Sekuritas Indonesia" },
  { code: "PG", name: "Panca Global Sekuritas" },
  { code: "PO", name: "Pilarmas Investindo Sekuritas" },
  { code: "RB", name: "Nihon Sekuritas Indonesia" },
  { code: "RF", name: "Buana Capital Sekuritas" },
  { code: "RG", name: "Profindo Sekuritas Indonesia" },
  { code: "RO", name: "Nusa Makmur Sekuritas" },
  { code: "RS", name: "Yulie Sekuritas Indonesia" },
  { code: "RX", name: "Macquarie Sekuritas Indonesia" },
  { code: "SA", name: "Elit Sukses Sekuritas" },
  { code: "SC", name: "IMG Sekuritas" },
  { code: "SF", name: "Surya Fajar Sekuritas" },
  { code: "SH", name: "Artha Sekuritas Indonesia" },
  { code: "SQ", name: "BCA Sekuritas" },
  { code: "SS", name: "Supra Sekuritas Indonesia" },
  { code: "TF", name: "Universal Broker Indonesia Sekuritas" },
  { code: "TP", name: "OCBC Sekuritas Indonesia" },
  { code: "TS", name: "Dwidana Sakti Sekuritas" },
  { code: "XA", name: "NH Korindo Sekuritas Indonesia" },
  { code: "XC", name: "Ajaib Sekuritas Asia" },
  { code: "XL", name: "Stockbit Sekuritas Digital" },
  { code: "YB", name: "Jasa Utama Capital Sekuritas" },
  { code: "YJ", name: "Lotus Andalan Sekuritas" },
  { code: "YO", name: "Amantara Sekuritas Indonesia" },
  { code: "YP", name: "Mirae Asset Sekuritas Indonesia" },
  { code: "YU", name: "CGS-CIMB Sekuritas Indonesia" },
  { code: "ZP", name: "Maybank Sekuritas Indonesia" },
]);

/** "CC - Mandiri Sekuritas". */
export function brokerLabel(firm: BrokerFirm): string {
  return `${firm.code} - ${firm.name}`;
}

export const DEFAULT_REPORT_FILTER: ReportFilter = deepFreeze({
  dateFrom: "",
  dateTo: "",
  code: "",
  status: "ALL",
  style: "",
  setup: "",
  strategy: "",
  emotion: "",
  desStatus: "ALL",
});

/**
 * A new journal with the defaults and the built-in catalogues; only the
 * account's two timestamps differ between calls. The catalogues are shared
 * frozen lists: changes replace them, as every document change does.
 */
export function createEmptyJournal(now: string = nowTimestamp()): JournalDocument {
  return {
    version: JOURNAL_VERSION,
    trades: [],
    rules: DEFAULT_PERSONAL_RULES,
    systemDisciplines: DEFAULT_SYSTEM_DISCIPLINES,
    settings: DEFAULT_SETTINGS,
    accounts: defaultAccounts(now),
    stockMaster: [],
    stockImportMetadata: null,
    tradingPlans: [],
    tradingStyles: BUILT_IN_TRADING_STYLES,
    tradeSetups: BUILT_IN_TRADE_SETUPS,
  };
}
