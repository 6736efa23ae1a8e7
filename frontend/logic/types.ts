// Records and vocabularies of the journal document (version 9).
// The record types name exactly the fields the page knows. Keys it does not
// know still travel with the objects (a copy spreads them, normalisation
// carries them over), so newer or older fields survive; only the load
// boundary (normalize.ts) handles them, as untyped stored JSON.

export const JOURNAL_VERSION = 9;

export type TradeStatus = "OPEN" | "CLOSED";
export type StoredPlanStatus = "DRAFT" | "READY" | "EXECUTED" | "CANCELLED";
/** "EXPIRED" is derived for display only and never stored. */
export type PlanStatus = StoredPlanStatus | "EXPIRED";
export type PlanHorizon = "INTRADAY" | "SWING" | "POSITION";
export type RuleScope = "GLOBAL" | "STYLE" | "STOCK";
export type DisciplineSeverity = "WARNING" | "BLOCK";
export type DisciplineType =
  | "REQUIRE_STOP_LOSS"
  | "MAX_RISK_PER_TRADE"
  | "MAX_ACTIVE_POSITIONS"
  | "MIN_RISK_REWARD"
  | "REQUIRE_TRADING_PLAN"
  | "MAX_CAPITAL_USAGE";
export type SyariahClass = "JII" | "JII70" | "ISSI" | "NON_SYARIAH" | "UNKNOWN";
export type DesStatus = "SYARIAH" | "NON_SYARIAH" | "UNKNOWN";
export type AccountType = "REGULER" | "SYARIAH";
export type EvaluationAnswer = "YES" | "NO" | "";

export const TRADE_STATUSES: readonly TradeStatus[] = Object.freeze(["OPEN", "CLOSED"]);
export const PLAN_STATUSES: readonly PlanStatus[] = Object.freeze([
  "DRAFT",
  "READY",
  "EXECUTED",
  "CANCELLED",
  "EXPIRED",
]);
export const PLAN_HORIZONS: readonly PlanHorizon[] = Object.freeze(["INTRADAY", "SWING", "POSITION"]);
export const RULE_SCOPES: readonly RuleScope[] = Object.freeze(["GLOBAL", "STYLE", "STOCK"]);
export const DISCIPLINE_SEVERITIES: readonly DisciplineSeverity[] = Object.freeze(["WARNING", "BLOCK"]);
export const DISCIPLINE_TYPES: readonly DisciplineType[] = Object.freeze([
  "REQUIRE_STOP_LOSS",
  "MAX_RISK_PER_TRADE",
  "MAX_ACTIVE_POSITIONS",
  "MIN_RISK_REWARD",
  "REQUIRE_TRADING_PLAN",
  "MAX_CAPITAL_USAGE",
]);
export const SYARIAH_CLASSES: readonly SyariahClass[] = Object.freeze([
  "JII",
  "JII70",
  "ISSI",
  "NON_SYARIAH",
  "UNKNOWN",
]);
export const DES_STATUSES: readonly DesStatus[] = Object.freeze(["SYARIAH", "NON_SYARIAH", "UNKNOWN"]);
export const ACCOUNT_TYPES: readonly AccountType[] = Object.freeze(["REGULER", "SYARIAH"]);
/** Sharia indices in the order that decides a stock's class. */
export const SYARIAH_INDICES = Object.freeze(["JII", "JII70", "ISSI"] as const);

/** Emotions at BUY and SELL, in the order used everywhere. */
export const EMOTIONS = Object.freeze([
  "Tenang",
  "Optimis",
  "Ragu",
  "Takut",
  "Serakah",
  "FOMO",
  "Frustasi",
] as const);
export type Emotion = (typeof EMOTIONS)[number];

export const MARKET_CONDITIONS = Object.freeze([
  "Uptrend kuat",
  "Uptrend lemah",
  "Sideways",
  "Downtrend lemah",
  "Downtrend kuat",
  "Volatil / tidak pasti",
] as const);
export type MarketCondition = (typeof MARKET_CONDITIONS)[number];

/** "Tidak ada kesalahan" excludes every other entry. */
export const MISTAKES = Object.freeze([
  "Tidak ada kesalahan",
  "Entering too early",
  "FOMO",
  "Tidak menunggu breakout",
  "Cutting loss too late",
] as const);
export type Mistake = (typeof MISTAKES)[number];

/** A JSON object as read from storage: nothing about its keys is known yet. */
export type JsonObject = { [key: string]: unknown };

export interface DefaultBroker {
  name: string;
  buyFeePct: number;
  sellFeePct: number;
}

export interface JournalSettings {
  initialCapital: number;
  syariahMode: boolean;
  warnNonSyariah: boolean;
  requireEmotion: boolean;
  defaultBroker: DefaultBroker;
  defaultAccountId: string;
  onboardingCompletedAt: string | null;
  onboardingSnoozedUntil: string | null;
}

export interface TradingAccount {
  id: string;
  name: string;
  brokerName: string;
  accountType: AccountType;
  rdnLabel: string;
  initialCapital: number;
  buyFeePct: number;
  sellFeePct: number;
  notes: string;
  active: boolean;
  createdAt: string;
  updatedAt: string;
}

export interface SellExecution {
  id: string;
  sellDate: string;
  lots: number;
  sellPrice: number;
  sellFeeAmount: number;
  emotion: string;
  reason: string;
  marketCondition: string;
  createdAt: string;
  updatedAt: string;
}

export interface Trade {
  id: string;
  buyDate: string;
  sellDate: string | null;
  code: string;
  company: string;
  lots: number;
  buyPrice: number;
  sellPrice: number | null;
  buyFeeAmount: number;
  stopLoss: number | null;
  targetPrice: number | null;
  accountId: string;
  accountName: string;
  brokerName: string;
  styleId: string;
  styleName: string;
  setupId: string;
  setupName: string;
  strategy: string;
  emotion: string;
  thesis: string;
  buyMarketCondition: string;
  sellEmotion: string;
  sellReason: string;
  sellMarketCondition: string;
  setupValid: EvaluationAnswer;
  sellExecutions: SellExecution[];
  followedPlan: EvaluationAnswer;
  mistakes: string[];
  customMistake: string;
  lessons: string;
  status: TradeStatus;
  syariahClass: SyariahClass;
  desStatus: DesStatus;
  sector: string;
  indices: string[];
  linkedPlanId: string | null;
  createdAt: string;
  updatedAt: string;
}

/** Three positional levels (support 1-3, resistance 1-3, TP1-TP3). */
export type PriceLevels = [number | null, number | null, number | null];

export interface TradingPlan {
  id: string;
  status: StoredPlanStatus;
  planDate: string;
  expiryDate: string | null;
  code: string;
  company: string;
  sector: string;
  desStatus: DesStatus;
  indices: string[];
  accountId: string;
  accountName: string;
  brokerName: string;
  setup: string;
  styleId: string;
  styleName: string;
  setupId: string;
  setupName: string;
  thesis: string;
  marketCondition: string;
  horizon: PlanHorizon;
  catalysts: string;
  entryLow: number | null;
  entryHigh: number | null;
  supports: PriceLevels;
  resistances: PriceLevels;
  targets: PriceLevels;
  stopLoss: number | null;
  maxCutLossPct: number | null;
  trailingStopPct: number | null;
  riskPct: number | null;
  plannedLots: number;
  cancellationReason: string;
  linkedTradeId: string | null;
  createdAt: string;
  updatedAt: string;
}

export interface PersonalRule {
  id: string;
  title: string;
  description: string;
  sortOrder: number;
  enabled: boolean;
  scope: RuleScope;
  scopeId: string | null;
  scopeLabel: string;
}

export interface SystemDiscipline {
  id: string;
  type: DisciplineType;
  title: string;
  description: string;
  value: number | null;
  unit: string;
  enabled: boolean;
  severity: DisciplineSeverity;
  builtIn: boolean;
  sortOrder: number;
}

/** A discipline template before it gets its switches (enabled, severity, ...). */
export interface SystemDisciplineTemplate {
  id: string;
  type: DisciplineType;
  title: string;
  description: string;
  value: number | null;
  unit: string;
}

export interface TradingStyle {
  id: string;
  name: string;
  description: string;
  notes: string;
  builtIn: boolean;
}

/** Same shape as a trading style. */
export interface TradeSetup {
  id: string;
  name: string;
  description: string;
  notes: string;
  builtIn: boolean;
}

export interface StockMasterEntry {
  code: string;
  company: string;
  desStatus: DesStatus;
  desPeriod: string;
  sector: string;
  jii: boolean;
  jii70: boolean;
  issi: boolean;
}

export interface StockImportMetadata {
  fileName: string;
  desPeriod: string;
  importedAt: string;
  totalCount: number;
  syariahCount: number;
  nonSyariahCount: number;
  unknownCount: number;
}

/** A securities firm of the built-in catalogue; not stored in the document. */
export interface BrokerFirm {
  code: string;
  name: string;
}

/** The Reports page's filter. */
export interface ReportFilter {
  dateFrom: string;
  dateTo: string;
  code: string;
  status: "ALL" | TradeStatus;
  style: string;
  setup: string;
  strategy: string;
  emotion: string;
  desStatus: "ALL" | DesStatus;
}

export interface JournalDocument {
  version: typeof JOURNAL_VERSION;
  trades: Trade[];
  rules: PersonalRule[];
  systemDisciplines: SystemDiscipline[];
  settings: JournalSettings;
  accounts: TradingAccount[];
  stockMaster: StockMasterEntry[];
  stockImportMetadata: StockImportMetadata | null;
  tradingPlans: TradingPlan[];
  tradingStyles: TradingStyle[];
  tradeSetups: TradeSetup[];
}
