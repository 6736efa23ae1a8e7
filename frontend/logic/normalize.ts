// Load-time normalisation: a stored journal of any version (1 to 9) becomes a
// version-9 document in one pass. Missing parts are filled, older fields are
// rebuilt, every derived field is recomputed and the plan/trade links are
// repaired. Normalising a normalised document gives the same document.

import { DEFAULT_ACCOUNT_ID, DEFAULT_SETTINGS, accountFromSettings, normalizeAccount, totalInitialCapital } from "./accounts";
import { BUILT_IN_TRADE_SETUPS, BUILT_IN_TRADING_STYLES, DEFAULT_SYSTEM_DISCIPLINES } from "./catalogues";
import { nowTimestamp } from "./ids";
import { repairPlanTradeLinks } from "./plans";
import { TRADE_KEYS, applyDerivedState, migrateSellExecutions } from "./trade";
import {
  JOURNAL_VERSION,
  SYARIAH_INDICES,
  type DesStatus,
  type JournalDocument,
  type JournalSettings,
  type JsonObject,
  type PersonalRule,
  type PriceLevels,
  type SellExecution,
  type StockImportMetadata,
  type StockMasterEntry,
  type SystemDiscipline,
  type Trade,
  type TradingAccount,
  type TradingPlan,
} from "./types";
import { copyUnknownKeys, isMissing, isObject, orElse, storedAs, storedElse, textOr, toNumber } from "./values";

/** The sharia-list status implied by an older trade's sharia class. */
export function desStatusFromSyariahClass(syariahClass: unknown): DesStatus {
  if (syariahClass === "NON_SYARIAH") return "NON_SYARIAH";
  if (syariahClass === "UNKNOWN" || !syariahClass) return "UNKNOWN";
  return "SYARIAH";
}

/**
 * A stored part that cannot be normalised (a list that is no list, an entry
 * that is no record). The load or restore fails as a whole with this message
 * and the document in use stays as it is.
 */
function unreadable(what: string): Error {
  return new Error(`Data jurnal tidak dapat dibaca: ${what}.`);
}

/** The records of a stored list; null and non-object entries cannot be normalised. */
function recordsOf(list: unknown[], name: string): JsonObject[] {
  if (list.every(isObject)) return list;
  const index = list.findIndex((entry) => !isObject(entry));
  throw unreadable(`entri ${name} ke-${index + 1} bukan data yang valid`);
}

/**
 * A record made of every stored key with `fields` laid over it: the fields not
 * given are kept as stored. `fields` names only keys of the record type.
 */
function overStored<T>(stored: JsonObject, fields: Partial<T>): T {
  return storedAs<T>({ ...stored, ...fields });
}

function finiteOrUndefined(value: unknown): number | undefined {
  const number = toNumber(value);
  return Number.isFinite(number) ? number : undefined;
}

/** toNumber, with a falsy result (0, NaN) read as 0. */
function numberOrZero(value: unknown): number {
  return toNumber(value) || 0;
}

// Settings: the defaults with every stored key laid over them (unknown and
// legacy keys too), then the fields that have fallbacks of their own.
function normalizeSettings(stored: unknown): JournalSettings {
  const s: JsonObject = isObject(stored) ? stored : {};
  const broker: JsonObject = isObject(s.defaultBroker) ? s.defaultBroker : {};
  const defaults = DEFAULT_SETTINGS;
  return {
    ...defaults,
    ...s,
    initialCapital: storedElse(s.initialCapital, defaults.initialCapital),
    syariahMode: storedElse(s.syariahMode, defaults.syariahMode),
    warnNonSyariah: storedElse(s.warnNonSyariah, defaults.warnNonSyariah),
    requireEmotion: storedElse(s.requireEmotion, true),
    defaultBroker: {
      ...defaults.defaultBroker,
      ...broker,
      name: textOr(broker.name, "Broker Utama").trim() || "Broker Utama",
      buyFeePct: finiteOrUndefined(broker.buyFeePct) ?? finiteOrUndefined(s.defaultBuyFeePct) ?? 0.15,
      sellFeePct: finiteOrUndefined(broker.sellFeePct) ?? finiteOrUndefined(s.defaultSellFeePct) ?? 0.25,
    },
    defaultAccountId: textOr(s.defaultAccountId, DEFAULT_ACCOUNT_ID),
    onboardingCompletedAt: storedElse<string | null>(s.onboardingCompletedAt, null),
    onboardingSnoozedUntil: storedElse<string | null>(s.onboardingSnoozedUntil, null),
  };
}

// The account that a trade or plan belongs to, for its three account fields.
// A stored accountId that names no account is kept as it is.
class AccountLookup {
  private readonly byId = new Map<string, TradingAccount>();

  private readonly first: TradingAccount;

  /** `accounts` is never empty: normalisation makes one when none is stored. */
  constructor(
    accounts: readonly [TradingAccount, ...TradingAccount[]],
    private readonly settings: JournalSettings,
  ) {
    this.first = accounts[0];
    for (const account of accounts) if (!this.byId.has(account.id)) this.byId.set(account.id, account);
  }

  /** The account of a trade or plan: by its id, else the default account, else the first. */
  accountOf(record: JsonObject): TradingAccount {
    return (
      (typeof record.accountId === "string" ? this.byId.get(record.accountId) : undefined) ??
      this.byId.get(this.settings.defaultAccountId) ??
      this.first
    );
  }

  brokerNameOf(record: JsonObject, account: TradingAccount): string {
    const broker = textOr(record.brokerName, orElse(account.brokerName, this.settings.defaultBroker.name)).trim();
    return broker || account.brokerName;
  }
}

/**
 * One string per distinct text of the trade fields that the Dashboard and
 * Statistics passes read per trade (SELL dates, account ids, tickers,
 * emotions, evaluation answers, mistakes). Parsed JSON gives every occurrence
 * a string of its own; shared strings keep those passes over a large journal
 * within the cache.
 */
class SharedTexts {
  private readonly texts = new Map<string, string>();

  of<T>(value: T): T {
    if (typeof value !== "string") return value;
    const shared = this.texts.get(value);
    if (shared !== undefined) return storedAs<T>(shared);
    this.texts.set(value, value);
    return value;
  }
}

/**
 * A missing link, or one stored as the empty text, becomes null: the host reads
 * "" as a link to a record whose id is "" and would refuse every later save.
 */
function linkOrNull(value: unknown): string | null {
  return isMissing(value) || value === "" ? null : storedAs<string>(value);
}

/** A stored field, else the new-trade default when older documents lack it entirely. */
function storedOr<T>(value: unknown, absent: T): T {
  return value === undefined ? absent : storedAs<T>(value);
}

/** The migrated executions (fresh records) with their date and emotion shared. */
function sharedExecutionTexts(executions: SellExecution[], texts: SharedTexts): SellExecution[] {
  for (const execution of executions) {
    execution.sellDate = texts.of(execution.sellDate);
    execution.emotion = texts.of(execution.emotion);
  }
  return executions;
}

// A stored trade of any version. Screens, checks and reports read trade
// fields as texts and numbers, so fields that older documents lack entirely
// get the new-trade defaults; id, dates, lots and timestamps stay as stored.
function normalizeTrade(stored: JsonObject, accounts: AccountLookup, texts: SharedTexts): Trade {
  const storedFee = toNumber(stored.buyFeeAmount);
  const buyFeeAmount = Number.isFinite(storedFee)
    ? storedFee
    : ((numberOrZero(stored.lots) * 100 * numberOrZero(stored.buyPrice)) * numberOrZero(stored.buyFeePct)) / 100;
  const syariahClass = stored.syariahClass;
  const indices: string[] = Array.isArray(stored.indices)
    ? stored.indices
    : typeof syariahClass === "string" && (SYARIAH_INDICES as readonly string[]).includes(syariahClass)
      ? [syariahClass]
      : [];
  const account = accounts.accountOf(stored);
  const trade: Trade = {
    id: storedAs(stored.id),
    buyDate: storedAs(stored.buyDate),
    sellDate: storedAs(stored.sellDate),
    code: texts.of(storedOr(stored.code, "")),
    company: storedOr(stored.company, ""),
    lots: storedAs(stored.lots),
    buyPrice: storedOr(stored.buyPrice, 0),
    sellPrice: storedAs(stored.sellPrice),
    buyFeeAmount,
    stopLoss: storedOr(stored.stopLoss, null),
    targetPrice: storedOr(stored.targetPrice, null),
    accountId: texts.of(textOr(stored.accountId, account.id)),
    accountName: textOr(stored.accountName, account.name),
    brokerName: accounts.brokerNameOf(stored, account),
    styleId: storedElse(stored.styleId, ""),
    styleName: storedElse(stored.styleName, ""),
    setupId: storedElse(stored.setupId, ""),
    setupName: storedElse(stored.setupName, storedElse(stored.strategy, "")),
    strategy: storedElse(stored.strategy, storedElse(stored.setupName, "")),
    emotion: texts.of(storedOr(stored.emotion, "")),
    thesis: storedOr(stored.thesis, ""),
    buyMarketCondition: storedElse(stored.buyMarketCondition, ""),
    sellEmotion: storedElse(stored.sellEmotion, ""),
    sellReason: storedElse(stored.sellReason, ""),
    sellMarketCondition: storedElse(stored.sellMarketCondition, ""),
    setupValid: texts.of(storedElse(stored.setupValid, "")),
    sellExecutions: sharedExecutionTexts(migrateSellExecutions(stored), texts),
    followedPlan: texts.of(storedElse(stored.followedPlan, "")),
    mistakes: Array.isArray(stored.mistakes) ? stored.mistakes.map((mistake) => texts.of(storedAs<string>(mistake))) : [],
    customMistake: storedElse(stored.customMistake, ""),
    lessons: storedElse(stored.lessons, ""),
    status: storedAs(stored.status),
    syariahClass: storedOr(syariahClass, "UNKNOWN"),
    desStatus: storedElse(stored.desStatus, desStatusFromSyariahClass(syariahClass)),
    sector: storedElse(stored.sector, ""),
    indices,
    linkedPlanId: linkOrNull(stored.linkedPlanId),
    createdAt: storedAs(stored.createdAt),
    updatedAt: storedAs(stored.updatedAt),
  };
  copyUnknownKeys(trade, stored, TRADE_KEYS);
  return applyDerivedState(trade);
}

// Personal rules; an empty list stays empty (the load wrapper fills it).
function normalizeRules(stored: JsonObject[]): PersonalRule[] {
  return stored.map((rule, position) =>
    overStored<PersonalRule>(rule, {
      sortOrder: storedElse(rule.sortOrder, position),
      scope: storedElse(rule.scope, "GLOBAL"),
      scopeId: storedElse(rule.scopeId, null),
      scopeLabel: storedElse(rule.scopeLabel, "Aturan Umum"),
    }),
  );
}

const DISCIPLINE_BY_TYPE = new Map<unknown, SystemDiscipline>(DEFAULT_SYSTEM_DISCIPLINES.map((d) => [d.type, d]));

// A stored discipline over its template; one stored without a value gets null,
// not the template's. Disciplines missing from a non-empty list stay missing.
function normalizeDisciplines(stored: unknown): SystemDiscipline[] {
  if (!Array.isArray(stored) || stored.length === 0) return DEFAULT_SYSTEM_DISCIPLINES;
  return recordsOf(stored, "systemDisciplines").map((entry, position) =>
    overStored<SystemDiscipline>({ ...DISCIPLINE_BY_TYPE.get(entry.type), ...entry }, {
      enabled: storedElse(entry.enabled, true),
      severity: entry.severity === "BLOCK" ? "BLOCK" : "WARNING",
      value: isMissing(entry.value) ? null : toNumber(entry.value),
      builtIn: storedElse(entry.builtIn, true),
      sortOrder: storedElse(entry.sortOrder, position),
    }),
  );
}

function threeLevels(value: unknown): PriceLevels {
  return Array.isArray(value) && value.length === 3 ? storedAs<PriceLevels>(value) : [null, null, null];
}

// A stored plan: missing texts and lists filled, levels always three entries.
function normalizePlan(plan: JsonObject, accounts: AccountLookup): TradingPlan {
  const account = accounts.accountOf(plan);
  return overStored<TradingPlan>(plan, {
    accountId: textOr(plan.accountId, account.id),
    accountName: textOr(plan.accountName, account.name),
    brokerName: accounts.brokerNameOf(plan, account),
    styleId: storedElse(plan.styleId, ""),
    styleName: storedElse(plan.styleName, ""),
    setupId: storedElse(plan.setupId, ""),
    sector: storedElse(plan.sector, ""),
    catalysts: storedElse(plan.catalysts, ""),
    cancellationReason: storedElse(plan.cancellationReason, ""),
    setupName: storedElse(plan.setupName, storedElse(plan.setup, "")),
    setup: storedElse(plan.setup, storedElse(plan.setupName, "")),
    desStatus: storedElse(plan.desStatus, "UNKNOWN"),
    indices: Array.isArray(plan.indices) ? plan.indices : [],
    supports: threeLevels(plan.supports),
    resistances: threeLevels(plan.resistances),
    targets: threeLevels(plan.targets),
    maxCutLossPct: storedElse(plan.maxCutLossPct, null),
    trailingStopPct: storedElse(plan.trailingStopPct, null),
    linkedTradeId: linkOrNull(plan.linkedTradeId),
  });
}

function nonEmptyListOr<T>(value: unknown, fallback: T[]): T[] {
  return Array.isArray(value) && value.length > 0 ? storedAs<T[]>(value) : fallback;
}

/**
 * A stored journal of any version as a version-9 document. Reads the clock
 * only for an account it has to create. Throws (with an Indonesian message)
 * when `trades` or `rules` is present but no list, or a list of records holds
 * an entry that is no record; nothing is then replaced or saved.
 */
export function normalizeJournal(storedDocument: unknown): JournalDocument {
  if (!isObject(storedDocument)) throw unreadable("dokumen bukan objek");
  const stored = storedDocument;
  if (!isMissing(stored.trades) && !Array.isArray(stored.trades)) throw unreadable("trades bukan daftar");
  if (!isMissing(stored.rules) && !Array.isArray(stored.rules)) throw unreadable("rules bukan daftar");

  const settings = normalizeSettings(stored.settings);
  const now = nowTimestamp();
  const fallback = accountFromSettings(settings, now);

  const storedAccounts = Array.isArray(stored.accounts) ? recordsOf(stored.accounts, "accounts") : [];
  const [firstStored, ...otherStored] = storedAccounts;
  const accounts: [TradingAccount, ...TradingAccount[]] =
    firstStored === undefined
      ? [fallback]
      : [normalizeAccount(firstStored, fallback), ...otherStored.map((account) => normalizeAccount(account, fallback))];
  if (!accounts.some((account) => account.id === settings.defaultAccountId)) {
    settings.defaultAccountId = accounts[0].id;
  }
  const capital = totalInitialCapital(accounts);
  if (capital !== 0) settings.initialCapital = capital;

  const lookup = new AccountLookup(accounts, settings);
  const texts = new SharedTexts();
  const trades = recordsOf(Array.isArray(stored.trades) ? stored.trades : [], "trades").map((trade) =>
    normalizeTrade(trade, lookup, texts),
  );
  const rules = normalizeRules(recordsOf(Array.isArray(stored.rules) ? stored.rules : [], "rules"));
  const tradingPlans = Array.isArray(stored.tradingPlans)
    ? recordsOf(stored.tradingPlans, "tradingPlans").map((plan) => normalizePlan(plan, lookup))
    : [];

  const document: JournalDocument = {
    ...stored,
    version: JOURNAL_VERSION,
    trades,
    rules,
    systemDisciplines: normalizeDisciplines(stored.systemDisciplines),
    settings,
    accounts,
    stockMaster: Array.isArray(stored.stockMaster) ? storedAs<StockMasterEntry[]>(stored.stockMaster) : [],
    stockImportMetadata: storedElse<StockImportMetadata | null>(stored.stockImportMetadata, null),
    tradingPlans,
    tradingStyles: nonEmptyListOr(stored.tradingStyles, BUILT_IN_TRADING_STYLES),
    tradeSetups: nonEmptyListOr(stored.tradeSetups, BUILT_IN_TRADE_SETUPS),
  };
  return repairPlanTradeLinks(document);
}
