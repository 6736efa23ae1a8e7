// System-discipline checks of a trade (BUY form) and of a plan (plan editor),
// and the personal rules that apply to a trade. Checks only warn: a warning,
// whatever its severity, never refuses a save.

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

// Messages write percentages and ratios with a dot and fixed decimals, no grouping,
// rounded like the display formats (half away from zero on the shortest decimal).
const plainDecimals = new Map<number, Intl.NumberFormat>();
function plainDecimal(value: number, digits: number): string {
  let formatter = plainDecimals.get(digits);
  if (!formatter) {
    formatter = new Intl.NumberFormat("en-US", {
      useGrouping: false,
      minimumFractionDigits: digits,
      maximumFractionDigits: digits,
    });
    plainDecimals.set(digits, formatter);
  }
  return formatter.format(Object.is(value, -0) ? 0 : value);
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

function orderKey(value: unknown): number {
  return isFiniteNumber(value) ? value : Infinity;
}

/** Enabled disciplines by `sortOrder`, equal orders in stored order. */
export function activeDisciplines(disciplines: readonly SystemDiscipline[]): SystemDiscipline[] {
  return stableSorted(
    disciplines.filter((discipline) => discipline.enabled === true),
    (a, b) => orderKey(a.sortOrder) - orderKey(b.sortOrder) || 0,
  );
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
  /** Per trade id: the capital that the journal's trades of that id tie up. */
  capitalById: Map<string, number>;
}

export function gatherDisciplineFacts(trades: readonly Trade[]): DisciplineJournalFacts {
  const capitalById = new Map<string, number>();
  let openCount = 0;
  let capitalUsed = 0;
  for (const trade of trades) {
    let capital = 0;
    if (trade.status === "OPEN") {
      openCount += 1;
      capital = openTradeCapital(trade);
      capitalUsed += capital;
    }
    capitalById.set(trade.id, (capitalById.get(trade.id) ?? 0) + capital);
  }
  return { openCount, capitalUsed, capitalById };
}

export function openPositionsAfterSave(trade: Trade, facts: DisciplineJournalFacts): number {
  const isNew = !facts.capitalById.has(trade.id);
  return facts.openCount + (isNew && trade.status === "OPEN" ? 1 : 0);
}

/** Capital in open trades once the trade is saved; the trade counts with all its lots and its whole BUY fee. */
export function capitalInUseAfterSave(trade: Trade, facts: DisciplineJournalFacts): number {
  const others = facts.capitalById.has(trade.id)
    ? facts.capitalUsed - (facts.capitalById.get(trade.id) ?? 0)
    : facts.capitalUsed;
  return trade.status === "OPEN" ? others + trade.lots * 100 * trade.buyPrice + trade.buyFeeAmount : others;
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
      return pct > limit ? `Estimasi risiko ${plainDecimal(pct, 2)}% melebihi batas ${plainLimit(limit)}%.` : null;
    }
    case "MAX_ACTIVE_POSITIONS": {
      if (limit === null) return null;
      const count = openPositionsAfterSave(trade, facts);
      return count > limit ? `Posisi open akan menjadi ${count}, melebihi batas ${plainLimit(limit)}.` : null;
    }
    case "MIN_RISK_REWARD": {
      if (limit === null || !isSet(trade.targetPrice) || !isSet(stopLoss) || !(buyPrice > stopLoss)) return null;
      const ratio = (trade.targetPrice - buyPrice) / (buyPrice - stopLoss);
      return ratio < limit
        ? `Rasio risiko/imbal hasil TP1 ${plainDecimal(ratio, 2)}x di bawah minimum ${plainLimit(limit)}x.`
        : null;
    }
    case "REQUIRE_TRADING_PLAN":
      return trade.linkedPlanId ? null : "Trade ini dibuat langsung tanpa Trading Plan.";
    case "MAX_CAPITAL_USAGE": {
      if (limit === null) return null;
      const pct = percentOfBase(capitalInUseAfterSave(trade, facts), base);
      return pct > limit
        ? `Modal di posisi open akan menjadi ${plainDecimal(pct, 1)}%, melewati batas ${plainLimit(limit)}%.`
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
  return checkTradeDisciplineWith(disciplines, trade, gatherDisciplineFacts(trades), settings, account);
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
        if (pct > limit) message = `Estimasi risiko plan ${plainDecimal(pct, 2)}% melebihi batas ${plainLimit(limit)}%.`;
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
          message = `Rasio risiko/imbal hasil TP1 ${plainDecimal(first.riskReward, 2)}x di bawah minimum ${plainLimit(limit)}x.`;
        }
        break;
      }
      case "MAX_CAPITAL_USAGE": {
        if (limit === null || !(sizing.positionValue > 0)) break;
        const pct = percentOfBase(capitalInOpenTrades(trades) + sizing.positionValue, base);
        if (pct > limit) {
          message = `Jika dieksekusi, modal di posisi open menjadi ${plainDecimal(pct, 1)}%, melewati batas ${plainLimit(limit)}%.`;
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
  return stableSorted(rules.filter(applies), (a, b) => orderKey(a.sortOrder) - orderKey(b.sortOrder) || 0);
}
