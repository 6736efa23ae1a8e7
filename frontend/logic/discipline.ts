// System-discipline checks of a trade (BUY form) and of a plan (plan editor),
// and the personal rules that apply to a trade. Checks only warn: a warning,
// whatever its severity, never refuses a save.

import { formatPlainDecimal } from "./format";
import { computePlanSizing } from "./plans";
import { capitalInOpenTrades, openTradeCapital } from "./portfolio";
import type {
  DisciplineSeverity,
  JournalSettings,
  PersonalRule,
  SystemDiscipline,
  Trade,
  TradingAccount,
  TradingPlan,
} from "./types";
import { isFiniteNumber, normalizeTicker, stableSorted } from "./values";

export interface DisciplineWarning {
  ruleId: string;
  title: string;
  message: string;
  severity: DisciplineSeverity;
}

/** Set: neither null, nor 0, nor not-a-number. */
function isSet(value: unknown): value is number {
  return typeof value === "number" && value !== 0 && !Number.isNaN(value);
}

function isPositive(value: unknown): value is number {
  return typeof value === "number" && value > 0;
}

/** The limit as its shortest decimal form: 2 -> "2", 1.5 -> "1.5". */
function plainLimit(value: number): string {
  return String(value);
}

export function disciplineCapitalBase(settings: JournalSettings, account?: TradingAccount | null): number {
  if (account && isPositive(account.initialCapital)) return account.initialCapital;
  return settings.initialCapital;
}

function percentOfBase(amount: number, base: number): number {
  return isPositive(base) && Number.isFinite(base) ? (amount / base) * 100 : 0;
}

/** A missing or unusable `sortOrder` goes last. */
function orderKey(value: unknown): number {
  return isFiniteNumber(value) ? value : Infinity;
}

/** Entries by `sortOrder`, equal orders in stored order; a list already in order is returned as it is. */
function bySortOrder<T extends { sortOrder: unknown }>(list: T[]): T[] {
  for (let index = 1; index < list.length; index += 1) {
    if (orderKey(list[index - 1]!.sortOrder) > orderKey(list[index]!.sortOrder)) {
      return stableSorted(list, (a, b) => orderKey(a.sortOrder) - orderKey(b.sortOrder) || 0);
    }
  }
  return list;
}

/** Enabled disciplines by `sortOrder`, equal orders in stored order. */
export function activeDisciplines(disciplines: readonly SystemDiscipline[]): SystemDiscipline[] {
  return bySortOrder(disciplines.filter((discipline) => discipline.enabled === true));
}

export function makeDisciplineWarning(discipline: SystemDiscipline, message: string): DisciplineWarning {
  return { ruleId: discipline.id, title: discipline.title, message, severity: discipline.severity };
}

/** The limit of a value discipline; a missing or unusable value skips the discipline. */
function limitOf(discipline: SystemDiscipline): number | null {
  return isFiniteNumber(discipline.value) ? discipline.value : null;
}

/**
 * What the trade-side checks need from the journal, gathered in one pass so
 * that checking many trades against one journal stays linear.
 */
export interface DisciplineJournalFacts {
  openCount: number;
  capitalUsed: number;
  /** Per id of an OPEN journal trade: the capital that the open trades of that id tie up. */
  openCapitalById: Map<string, number>;
  /** Whether any journal trade, open or closed, has the id. */
  hasTrade(id: string): boolean;
}

export function gatherDisciplineFacts(trades: readonly Trade[]): DisciplineJournalFacts {
  const openCapitalById = new Map<string, number>();
  let openCount = 0;
  let capitalUsed = 0;
  for (const trade of trades) {
    if (trade.status !== "OPEN") continue;
    const capital = openTradeCapital(trade);
    openCount += 1;
    capitalUsed += capital;
    openCapitalById.set(trade.id, (openCapitalById.get(trade.id) ?? 0) + capital);
  }
  // The ids of closed trades are only needed for a trade that is not open in the journal.
  let allIds: Set<string> | null = null;
  const hasTrade = (id: string): boolean => {
    if (openCapitalById.has(id)) return true;
    allIds ??= new Set(trades.map((trade) => trade.id));
    return allIds.has(id);
  };
  return { openCount, capitalUsed, openCapitalById, hasTrade };
}

// Journal lists are values, never changed in place, so their facts can be kept per list:
// checking many trades, or one trade on every keystroke, against one journal gathers once.
const factsByList = new WeakMap<readonly Trade[], DisciplineJournalFacts>();

function factsOf(trades: readonly Trade[]): DisciplineJournalFacts {
  let facts = factsByList.get(trades);
  if (facts === undefined) {
    facts = gatherDisciplineFacts(trades);
    factsByList.set(trades, facts);
  }
  return facts;
}

function openPositionsWith(trade: Trade, facts: DisciplineJournalFacts): number {
  return facts.openCount + (trade.status === "OPEN" && !facts.hasTrade(trade.id) ? 1 : 0);
}

// Taking the stored version off the total keeps many checks linear; it is exact
// for whole-Rupiah amounts and otherwise off by at most a rounding step.
function capitalInUseWith(trade: Trade, facts: DisciplineJournalFacts): number {
  const stored = facts.openCapitalById.get(trade.id);
  const others = stored === undefined ? facts.capitalUsed : facts.capitalUsed - stored;
  return trade.status === "OPEN" ? others + trade.lots * 100 * trade.buyPrice + trade.buyFeeAmount : others;
}

/** OPEN trades of the journal once the trade is saved: one more for a new OPEN trade. */
export function openPositionsAfterSave(trade: Trade, trades: readonly Trade[]): number {
  return openPositionsWith(trade, factsOf(trades));
}

/**
 * Capital in open trades once the trade is saved: the journal's without its
 * stored version, plus the trade with all its lots and its whole BUY fee. The
 * settings take no part in the capital in use; they belong to the check's base.
 */
export function capitalInUseAfterSave(trade: Trade, trades: readonly Trade[], _settings?: JournalSettings): number {
  return capitalInUseWith(trade, factsOf(trades));
}

function tradeWarning(
  discipline: SystemDiscipline,
  trade: Trade,
  facts: DisciplineJournalFacts,
  base: number,
): string | null {
  const limit = limitOf(discipline);
  const { stopLoss, buyPrice } = trade;
  switch (discipline.type) {
    case "REQUIRE_STOP_LOSS":
      return isPositive(stopLoss) ? null : "Stop loss belum diisi. Ini membuat risiko trade sulit diukur.";
    case "MAX_RISK_PER_TRADE": {
      if (limit === null || !isPositive(stopLoss) || !(buyPrice > stopLoss)) return null;
      const risk = trade.lots * 100 * (buyPrice - stopLoss) + trade.buyFeeAmount;
      const pct = percentOfBase(risk, base);
      return pct > limit ? `Estimasi risiko ${formatPlainDecimal(pct, 2)}% melebihi batas ${plainLimit(limit)}%.` : null;
    }
    case "MAX_ACTIVE_POSITIONS": {
      if (limit === null) return null;
      const count = openPositionsWith(trade, facts);
      return count > limit ? `Posisi open akan menjadi ${count}, melebihi batas ${plainLimit(limit)}.` : null;
    }
    case "MIN_RISK_REWARD": {
      if (limit === null || !isSet(trade.targetPrice) || !isSet(stopLoss) || !(buyPrice > stopLoss)) return null;
      const ratio = (trade.targetPrice - buyPrice) / (buyPrice - stopLoss);
      return ratio < limit
        ? `Rasio risiko/imbal hasil TP1 ${formatPlainDecimal(ratio, 2)}x di bawah minimum ${plainLimit(limit)}x.`
        : null;
    }
    case "REQUIRE_TRADING_PLAN":
      return trade.linkedPlanId ? null : "Trade ini dibuat langsung tanpa Trading Plan.";
    case "MAX_CAPITAL_USAGE": {
      if (limit === null) return null;
      const pct = percentOfBase(capitalInUseWith(trade, facts), base);
      return pct > limit
        ? `Modal di posisi open akan menjadi ${formatPlainDecimal(pct, 1)}%, melewati batas ${plainLimit(limit)}%.`
        : null;
    }
    default:
      return null;
  }
}

/** Warnings for a trade against journal facts gathered once (for checking many trades). */
export function checkTradeDisciplineWith(
  disciplines: readonly SystemDiscipline[],
  trade: Trade,
  facts: DisciplineJournalFacts,
  settings: JournalSettings,
  account?: TradingAccount | null,
): DisciplineWarning[] {
  const base = disciplineCapitalBase(settings, account);
  const warnings: DisciplineWarning[] = [];
  for (const discipline of activeDisciplines(disciplines)) {
    const message = tradeWarning(discipline, trade, facts, base);
    if (message !== null) warnings.push(makeDisciplineWarning(discipline, message));
  }
  return warnings;
}

export function checkTradeDiscipline(
  disciplines: readonly SystemDiscipline[],
  trade: Trade,
  trades: readonly Trade[],
  settings: JournalSettings,
  account?: TradingAccount | null,
): DisciplineWarning[] {
  return checkTradeDisciplineWith(disciplines, trade, factsOf(trades), settings, account);
}

export function checkPlanDiscipline(
  disciplines: readonly SystemDiscipline[],
  plan: TradingPlan,
  trades: readonly Trade[],
  settings: JournalSettings,
  account?: TradingAccount | null,
): DisciplineWarning[] {
  const base = disciplineCapitalBase(settings, account);
  const sizing = computePlanSizing(plan, settings, account);
  const warnings: DisciplineWarning[] = [];
  for (const discipline of activeDisciplines(disciplines)) {
    const limit = limitOf(discipline);
    let message: string | null = null;
    switch (discipline.type) {
      case "REQUIRE_STOP_LOSS":
        if (!isPositive(plan.stopLoss)) message = "Stop loss/invalidation belum diisi pada Trading Plan.";
        break;
      case "MAX_RISK_PER_TRADE": {
        if (limit === null || !(sizing.estimatedRisk > 0)) break;
        const pct = percentOfBase(sizing.estimatedRisk, base);
        if (pct > limit) message = `Estimasi risiko plan ${formatPlainDecimal(pct, 2)}% melebihi batas ${plainLimit(limit)}%.`;
        break;
      }
      case "MAX_ACTIVE_POSITIONS": {
        if (limit === null) break;
        const count = trades.reduce((open, trade) => open + (trade.status === "OPEN" ? 1 : 0), 0) + 1;
        if (count > limit) message = `Jika dieksekusi, posisi open menjadi ${count}, melebihi batas ${plainLimit(limit)}.`;
        break;
      }
      case "MIN_RISK_REWARD": {
        const first = sizing.targetMetrics[0];
        if (limit === null || !first) break;
        if (first.riskReward < limit) {
          message = `Rasio risiko/imbal hasil TP1 ${formatPlainDecimal(first.riskReward, 2)}x di bawah minimum ${plainLimit(limit)}x.`;
        }
        break;
      }
      case "MAX_CAPITAL_USAGE": {
        if (limit === null || !(sizing.positionValue > 0)) break;
        const pct = percentOfBase(capitalInOpenTrades(trades) + sizing.positionValue, base);
        if (pct > limit) {
          message = `Jika dieksekusi, modal di posisi open menjadi ${formatPlainDecimal(pct, 1)}%, melewati batas ${plainLimit(limit)}%.`;
        }
        break;
      }
      default:
        // "REQUIRE_TRADING_PLAN" never applies to a plan.
        break;
    }
    if (message !== null) warnings.push(makeDisciplineWarning(discipline, message));
  }
  return warnings;
}

/** Enabled personal rules for a trade's style and ticker, by `sortOrder`, equal orders in stored order. */
export function applicableRules(rules: readonly PersonalRule[], styleId: string, code: string): PersonalRule[] {
  const ticker = typeof code === "string" ? normalizeTicker(code) : "";
  const style = typeof styleId === "string" ? styleId : "";
  const applies = (rule: PersonalRule): boolean => {
    if (rule.enabled !== true) return false;
    switch (rule.scope) {
      case "GLOBAL":
        return true;
      case "STYLE":
        return style !== "" && style === rule.scopeId;
      case "STOCK":
        return ticker !== "" && typeof rule.scopeId === "string" && ticker === rule.scopeId.toUpperCase();
      default:
        return false;
    }
  };
  return bySortOrder(rules.filter(applies));
}
