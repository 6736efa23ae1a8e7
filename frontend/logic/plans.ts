// Trading plans: the new plan, the readiness check, the derived "EXPIRED"
// status, risk-based position sizing, the BUY trade made from a plan, and the
// plan/trade link (marking, load-time repair, the two deletes).
//
// A plan and a trade are linked only as a consistent pair: the plan is
// "EXECUTED", each names the other and their tickers match. The host refuses
// to store anything else, so every operation here keeps exactly such pairs.

import { newId, nowTimestamp, todayIsoDate } from "./ids";
import type {
  JournalDocument,
  JournalSettings,
  PlanStatus,
  PriceLevels,
  SyariahClass,
  Trade,
  TradingAccount,
  TradingPlan,
} from "./types";
import { SYARIAH_INDICES } from "./types";
import { resolveAccount } from "./accounts";
import { newTradeRecord } from "./trade";
import { isBlank, isMissing, orElse, sameTicker } from "./values";

const SHARES_PER_LOT = 100;

export const PLAN_TRADE_MISMATCH = "Trade tidak sesuai dengan saham pada Trading Plan.";
export const LINKED_PLAN_MISMATCH = "Trade harus menggunakan saham yang sama dengan Trading Plan.";

export interface TargetMetric {
  /** Net gain in Rupiah at the target with the lots used, both fees deducted. */
  reward: number;
  /** reward / estimatedRisk; 0 when there is no risk. */
  riskReward: number;
}

export interface PlanSizing {
  entry: number;
  riskBudget: number;
  riskPerLot: number;
  recommendedLots: number;
  positionValue: number;
  capitalPct: number;
  estimatedRisk: number;
  targetMetrics: (TargetMetric | null)[];
  exceedsRisk: boolean;
}

export type MarkPlanResult = { ok: true; plans: TradingPlan[] } | { ok: false; error: string };

function threeNulls(): PriceLevels {
  return [null, null, null];
}

/** A new DRAFT plan dated today (UTC), for the given account when there is one. */
export function createTradingPlan(account?: TradingAccount | null): TradingPlan {
  const now = nowTimestamp();
  return {
    id: newId(),
    status: "DRAFT",
    planDate: todayIsoDate(),
    expiryDate: null,
    code: "",
    company: "",
    sector: "",
    desStatus: "UNKNOWN",
    indices: [],
    accountId: account ? account.id : "",
    accountName: account ? account.name : "",
    brokerName: account ? account.brokerName : "",
    setup: "",
    styleId: "",
    styleName: "",
    setupId: "",
    setupName: "",
    thesis: "",
    marketCondition: "",
    horizon: "SWING",
    catalysts: "",
    entryLow: null,
    entryHigh: null,
    supports: threeNulls(),
    resistances: threeNulls(),
    targets: threeNulls(),
    stopLoss: null,
    maxCutLossPct: 5,
    trailingStopPct: null,
    riskPct: 1,
    plannedLots: 0,
    cancellationReason: "",
    linkedTradeId: null,
    createdAt: now,
    updatedAt: now,
  };
}

/** An optional number input: "" is null, anything else its numeric reading ("  " is 0). */
export function parseOptionalNumber(text: string): number | null {
  return text === "" ? null : Number(text);
}

/** Unset: null, 0 or not a number (NaN included). */
function isUnset(value: unknown): boolean {
  return typeof value !== "number" || value === 0 || Number.isNaN(value);
}

function firstTarget(plan: TradingPlan): unknown {
  return Array.isArray(plan.targets) ? plan.targets[0] : undefined;
}

/** A plan replaces the one with its id in place; a new one goes first. */
export function storePlan(plans: readonly TradingPlan[], plan: TradingPlan): TradingPlan[] {
  return plans.some((candidate) => candidate.id === plan.id)
    ? plans.map((candidate) => (candidate.id === plan.id ? plan : candidate))
    : [plan, ...plans];
}

/** The plans as the page lists them: the last updated first, ties in stored order. */
export function plansNewestFirst(plans: readonly TradingPlan[]): TradingPlan[] {
  return [...plans].sort((a, b) => (a.updatedAt < b.updatedAt ? 1 : a.updatedAt > b.updatedAt ? -1 : 0));
}

/** Messages that keep a plan from becoming "READY", in fixed order; empty when it may. */
export function validatePlanReady(plan: TradingPlan, settings?: JournalSettings | null): string[] {
  const messages: string[] = [];
  if (isBlank(plan.code)) messages.push("Saham wajib dipilih atau diisi.");
  if (isBlank(plan.setup)) messages.push("Setup wajib diisi.");
  if (isBlank(plan.thesis)) messages.push("Thesis wajib diisi.");
  if (isBlank(plan.marketCondition)) messages.push("Kondisi market wajib dipilih.");
  const { entryLow, entryHigh, stopLoss, riskPct } = plan;
  if (isUnset(entryLow) || isUnset(entryHigh) || (entryLow as number) <= 0 || (entryHigh as number) < (entryLow as number)) {
    messages.push("Entry range tidak valid.");
  }
  const tp1 = firstTarget(plan);
  if (isUnset(tp1) || (tp1 as number) <= 0) messages.push("TP1 wajib diisi.");
  if (isUnset(stopLoss) || (stopLoss as number) <= 0 || (!isUnset(entryLow) && (stopLoss as number) >= (entryLow as number))) {
    messages.push("Stop loss harus berada di bawah entry.");
  }
  if (isUnset(riskPct) || (riskPct as number) <= 0) messages.push("Risiko maksimum wajib diisi.");
  if (settings && messages.length === 0 && computePlanSizing(plan, settings).recommendedLots < 1) {
    messages.push("Modal dan batas risiko tidak cukup untuk satu lot.");
  }
  return messages;
}

/** The stored status, or "EXPIRED" for an open plan whose expiry date lies before today. */
export function effectivePlanStatus(plan: TradingPlan, today: string = todayIsoDate()): PlanStatus {
  const { status, expiryDate } = plan;
  if (status !== "EXECUTED" && status !== "CANCELLED" && typeof expiryDate === "string" && expiryDate !== "" && expiryDate < today) {
    return "EXPIRED";
  }
  return status;
}

/** The floor of a count, at least 0 (NaN counts 0). */
function wholeLots(value: number): number {
  const floored = Math.floor(value);
  return floored > 0 ? floored : 0;
}

function planEntry(plan: TradingPlan): number {
  return orElse(plan.entryHigh, orElse(plan.entryLow, 0));
}

function feePct(accountValue: number | null | undefined, settingsValue: number): number {
  return isMissing(accountValue) ? settingsValue : accountValue;
}

/** Risk-based sizing: lots that fit capital x riskPct, and what the lots used risk and earn. */
export function computePlanSizing(
  plan: TradingPlan,
  settings: JournalSettings,
  account?: TradingAccount | null,
): PlanSizing {
  const entry = planEntry(plan);
  const stop = orElse(plan.stopLoss, 0);
  const capital = settings.initialCapital;
  const riskBudget = (capital * orElse(plan.riskPct, 0)) / 100;
  const buyPct = feePct(account?.buyFeePct, settings.defaultBroker.buyFeePct);
  const sellPct = feePct(account?.sellFeePct, settings.defaultBroker.sellFeePct);
  const entryFee = (entry * buyPct) / 100;
  const stopFee = (stop * sellPct) / 100;
  const riskPerLot = Math.max(0, entry - stop + entryFee + stopFee) * SHARES_PER_LOT;
  const recommendedLots = riskPerLot > 0 ? wholeLots(riskBudget / riskPerLot) : 0;
  const lots = wholeLots(isUnset(plan.plannedLots) ? recommendedLots : plan.plannedLots);
  const positionValue = lots * SHARES_PER_LOT * entry;
  const estimatedRisk = lots * riskPerLot;
  const capitalPct = capital > 0 ? (positionValue / capital) * 100 : 0;
  const targets: unknown[] = Array.isArray(plan.targets) ? plan.targets : [];
  const targetMetrics = targets.map((target): TargetMetric | null => {
    if (isUnset(target) || entry === 0) return null;
    const price = target as number;
    const reward = (price - entry - entryFee - (price * sellPct) / 100) * lots * SHARES_PER_LOT;
    return { reward, riskReward: estimatedRisk > 0 ? reward / estimatedRisk : 0 };
  });
  return {
    entry,
    riskBudget,
    riskPerLot,
    recommendedLots,
    positionValue,
    capitalPct,
    estimatedRisk,
    targetMetrics,
    exceedsRisk: lots > recommendedLots,
  };
}

/**
 * The account a plan is sized and checked with, on its card and in its
 * editor alike: its own, else the account its BUY would be made for
 * (`resolveAccount`), so a plan whose account is gone shows one lot count
 * everywhere and the count its trade is estimated with.
 */
export function planAccount(
  plan: TradingPlan,
  accounts: readonly TradingAccount[],
  settings: JournalSettings,
): TradingAccount {
  return resolveAccount(accounts, plan.accountId, settings);
}

/** The lots a plan stands for: `plannedLots` when set, else the sizing's recommended lots. */
export function planLots(plan: TradingPlan, sizing: PlanSizing): number {
  return isUnset(plan.plannedLots) ? sizing.recommendedLots : plan.plannedLots;
}

/** The plan as it is saved or executed: unset `plannedLots` take the recommended lots. */
export function withPlanLots(plan: TradingPlan, sizing: PlanSizing): TradingPlan {
  return { ...plan, plannedLots: planLots(plan, sizing) };
}

function syariahClassOfPlan(plan: TradingPlan): SyariahClass {
  if (plan.desStatus === "NON_SYARIAH") return "NON_SYARIAH";
  if (plan.desStatus === "UNKNOWN") return "UNKNOWN";
  const indices = Array.isArray(plan.indices) ? plan.indices : [];
  return SYARIAH_INDICES.find((index) => indices.includes(index)) ?? "UNKNOWN";
}

// "x, else y" where an empty text also falls through.
function nonEmpty(...values: (string | null | undefined)[]): string {
  for (const value of values) if (!isMissing(value) && value !== "") return value;
  return "";
}

/** A prefilled OPEN BUY trade for a plan; not yet stored, linked to the plan. */
export function createTradeFromPlan(
  plan: TradingPlan,
  settings: JournalSettings,
  id: string,
  buyDate: string,
  now: string,
  account?: TradingAccount | null,
): Trade {
  const sizing = computePlanSizing(plan, settings, account);
  const lots = isUnset(plan.plannedLots) ? sizing.recommendedLots : plan.plannedLots;
  const price = planEntry(plan);
  const buyPct = orElse(account?.buyFeePct, settings.defaultBroker.buyFeePct);
  const setupName = orElse(plan.setupName, plan.setup);
  const broker = settings.defaultBroker.name;
  return {
    ...newTradeRecord(id, buyDate, now, settings),
    code: plan.code,
    company: plan.company,
    lots,
    buyPrice: price,
    buyFeeAmount: (lots * SHARES_PER_LOT * price * buyPct) / 100,
    stopLoss: plan.stopLoss,
    targetPrice: Array.isArray(plan.targets) ? orElse(plan.targets[0], null) : null,
    accountId: nonEmpty(plan.accountId, account?.id, settings.defaultAccountId),
    accountName: nonEmpty(plan.accountName, account?.name, account?.brokerName, broker),
    brokerName: nonEmpty(plan.brokerName, account?.brokerName, broker),
    styleId: plan.styleId,
    styleName: plan.styleName,
    setupId: plan.setupId,
    setupName,
    strategy: setupName,
    thesis: plan.thesis,
    buyMarketCondition: plan.marketCondition,
    syariahClass: syariahClassOfPlan(plan),
    desStatus: plan.desStatus,
    sector: plan.sector,
    indices: plan.indices,
    linkedPlanId: plan.id,
  };
}

/**
 * Marks the plan executed by the saved trade. An unknown plan, a trade that
 * does not carry the plan's id or a trade of another ticker is an expected
 * failure, so it is answered as `{ ok: false, error }` with the message
 * "Trade tidak sesuai dengan saham pada Trading Plan." rather than thrown:
 * the shell keeps its document unchanged and shows the message. The given
 * list is never changed.
 */
export function markPlanExecuted(
  plans: readonly TradingPlan[],
  planId: string,
  trade: Trade,
  now: string,
): MarkPlanResult {
  const index = plans.findIndex((plan) => plan.id === planId);
  const plan = plans[index];
  if (plan === undefined || trade.linkedPlanId !== planId || !sameTicker(plan.code, trade.code)) {
    return { ok: false, error: PLAN_TRADE_MISMATCH };
  }
  const next = plans.slice();
  next[index] = { ...plan, status: "EXECUTED", linkedTradeId: trade.id, updatedAt: now };
  return { ok: true, plans: next };
}

/**
 * The check before a trade is saved: a trade that names a plan must name one
 * that exists and is of the same stock (codes trimmed and upper-cased).
 * Answers the refusal's message, or null when the trade may be saved.
 */
export function linkedPlanMismatch(trade: Trade, plans: readonly TradingPlan[]): string | null {
  if (!trade.linkedPlanId) return null;
  const plan = plans.find((candidate) => candidate.id === trade.linkedPlanId);
  return plan !== undefined && sameTicker(plan.code, trade.code) ? null : LINKED_PLAN_MISMATCH;
}

/** A link value that names a record: present and not the empty text. */
function hasLink(value: unknown): boolean {
  return !isMissing(value) && value !== "";
}

function plansOf(document: JournalDocument): TradingPlan[] {
  return Array.isArray(document.tradingPlans) ? document.tradingPlans : [];
}

/**
 * Keeps exactly the consistent plan/trade pairs and unlinks the rest: stray
 * trade links become null, and executed or linked plans without their trade
 * return to "READY". One pass over the trades finds those that plans name and
 * those that carry a link; only these are looked at again. Timestamps are not
 * touched.
 */
export function repairPlanTradeLinks(document: JournalDocument): JournalDocument {
  const trades = document.trades;
  const plans = plansOf(document);
  // The first trade with each id that some plan names, and the trades that name a plan.
  const named = new Map<unknown, Trade | undefined>();
  for (const plan of plans) if (hasLink(plan.linkedTradeId)) named.set(plan.linkedTradeId, undefined);
  const linking: number[] = [];
  for (let index = 0; index < trades.length; index += 1) {
    const trade = trades[index]!;
    if (hasLink(trade.linkedPlanId)) linking.push(index);
    if (named.size > 0 && named.has(trade.id) && named.get(trade.id) === undefined) named.set(trade.id, trade);
  }

  const linkedPlans = new Set<unknown>();
  const linkedTrades = new Set<unknown>();
  for (const plan of plans) {
    if (!hasLink(plan.linkedTradeId)) continue;
    const trade = named.get(plan.linkedTradeId);
    if (trade && trade.linkedPlanId === plan.id && plan.status === "EXECUTED" && sameTicker(plan.code, trade.code)) {
      linkedPlans.add(plan.id);
      linkedTrades.add(trade.id);
    }
  }

  let repairedTrades = trades;
  for (const index of linking) {
    const trade = trades[index]!;
    if (linkedTrades.has(trade.id)) continue;
    if (repairedTrades === trades) repairedTrades = trades.slice();
    repairedTrades[index] = { ...trade, linkedPlanId: null };
  }
  let repairedPlans = plans;
  plans.forEach((plan, index) => {
    if ((plan.status !== "EXECUTED" && !hasLink(plan.linkedTradeId)) || linkedPlans.has(plan.id)) return;
    if (repairedPlans === plans) repairedPlans = plans.slice();
    repairedPlans[index] = { ...plan, status: "READY", linkedTradeId: null };
  });
  if (repairedTrades === trades && repairedPlans === plans) return document;
  return {
    ...document,
    trades: repairedTrades,
    tradingPlans: repairedPlans === plans ? document.tradingPlans : repairedPlans,
  };
}

/** Removes the trade; the plan it executed becomes "READY" again. An unknown id changes nothing. */
export function deleteTrade(document: JournalDocument, tradeId: string, now: string = nowTimestamp()): JournalDocument {
  const removed = document.trades.find((trade) => trade.id === tradeId);
  if (!removed) return document;
  const trades = document.trades.filter((trade) => trade.id !== tradeId);
  const planId = removed.linkedPlanId;
  const tradingPlans = hasLink(planId)
    ? plansOf(document).map((plan) =>
        plan.id === planId ? { ...plan, status: "READY" as const, linkedTradeId: null, updatedAt: now } : plan,
      )
    : document.tradingPlans;
  return { ...document, trades, tradingPlans };
}

/** Removes the plan; its trades stay as ordinary trades without the link. */
export function deletePlan(document: JournalDocument, planId: string, now: string = nowTimestamp()): JournalDocument {
  const plans = plansOf(document);
  if (!plans.some((plan) => plan.id === planId) && !document.trades.some((trade) => trade.linkedPlanId === planId)) {
    return document;
  }
  return {
    ...document,
    tradingPlans: plans.filter((plan) => plan.id !== planId),
    trades: document.trades.map((trade) =>
      trade.linkedPlanId === planId ? { ...trade, linkedPlanId: null, updatedAt: now } : trade,
    ),
  };
}
