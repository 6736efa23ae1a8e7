// Deterministic synthetic journals for benchmarks: N trades (most with 1 to 3
// SELL executions; some open, some partly sold), several accounts and a few
// hundred plans, some executed and linked to their trade. The result keeps
// every invariant of a valid document, so it passes the host's checks.

import { BUILT_IN_TRADE_SETUPS, BUILT_IN_TRADING_STYLES, createEmptyJournal } from "../logic/catalogues";
import { DEFAULT_ACCOUNT_ID, DEFAULT_SETTINGS } from "../logic/accounts";
import { createTradingPlan } from "../logic/plans";
import { deriveTradeState, newTradeRecord } from "../logic/trade";
import {
  EMOTIONS,
  MARKET_CONDITIONS,
  MISTAKES,
  type JournalDocument,
  type PriceLevels,
  type SellExecution,
  type StoredPlanStatus,
  type Trade,
  type TradingAccount,
  type TradingPlan,
} from "../logic/types";

export interface SyntheticOptions {
  trades: number;
  /** Default: 300. */
  plans?: number;
  /** Default: 4. */
  accounts?: number;
  /** Default: 1. */
  seed?: number;
}

/** mulberry32: small, fast and good enough to vary test data. */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const TICKERS = [
  "BBCA", "BBRI", "BMRI", "BBNI", "TLKM", "ASII", "UNVR", "ICBP", "INDF", "ANTM",
  "ADRO", "PTBA", "ITMG", "MDKA", "INCO", "PGAS", "SMGR", "INTP", "KLBF", "CPIN",
  "JPFA", "EXCL", "ISAT", "GOTO", "BUKA", "ACES", "MAPI", "ERAA", "AKRA", "MEDC",
];
const DAY_MS = 86_400_000;
const BASE_DAY = Date.UTC(2023, 0, 2);

function pick<T>(random: () => number, list: readonly T[]): T {
  return list[Math.floor(random() * list.length)]!;
}

function between(random: () => number, low: number, high: number): number {
  return low + Math.floor(random() * (high - low + 1));
}

function dayText(day: number): string {
  return new Date(BASE_DAY + day * DAY_MS).toISOString().slice(0, 10);
}

function stampText(day: number, second: number): string {
  return new Date(BASE_DAY + day * DAY_MS + 9 * 3_600_000 + second * 1000).toISOString();
}

/** IDX-style tick: price rounded to 5 Rupiah above 500, whole Rupiah below. */
function price(random: () => number, low: number, high: number): number {
  const raw = low + random() * (high - low);
  return raw >= 500 ? Math.max(5, Math.round(raw / 5) * 5) : Math.max(1, Math.round(raw));
}

function makeAccounts(count: number): TradingAccount[] {
  const stamp = stampText(0, 0);
  return Array.from({ length: Math.max(1, count) }, (_, index) => ({
    id: index === 0 ? DEFAULT_ACCOUNT_ID : `account-${index + 1}`,
    name: index === 0 ? "Akun Utama" : `Akun ${index + 1}`,
    brokerName: index === 0 ? "Broker Utama" : `Broker ${index + 1}`,
    accountType: index % 2 === 0 ? "REGULER" : "SYARIAH",
    rdnLabel: "",
    initialCapital: 50_000_000 * (index + 1),
    buyFeePct: 0.15,
    sellFeePct: 0.25,
    notes: "",
    active: true,
    createdAt: stamp,
    updatedAt: stamp,
  }));
}

function makeSells(random: () => number, tradeId: string, lots: number, buyPrice: number, buyDay: number): SellExecution[] {
  const roll = random();
  if (roll < 0.1) return [];
  const partial = roll < 0.25;
  const toSell = partial ? between(random, 1, Math.max(1, lots - 1)) : lots;
  if (partial && toSell >= lots) return [];
  const count = Math.min(toSell, between(random, 1, 3));
  const sells: SellExecution[] = [];
  let left = toSell;
  let day = buyDay;
  for (let index = 0; index < count; index += 1) {
    const sellLots = index === count - 1 ? left : between(random, 1, left - (count - 1 - index));
    left -= sellLots;
    day += between(random, 0, 20);
    const sellPrice = price(random, buyPrice * 0.8, buyPrice * 1.25);
    const stamp = stampText(day, index);
    sells.push({
      id: `sell-${tradeId}-${index + 1}`,
      sellDate: dayText(day),
      lots: sellLots,
      sellPrice,
      sellFeeAmount: (sellLots * 100 * sellPrice * 0.25) / 100,
      emotion: pick(random, EMOTIONS),
      reason: "Target tercapai",
      marketCondition: pick(random, MARKET_CONDITIONS),
      createdAt: stamp,
      updatedAt: stamp,
    });
  }
  return sells;
}

function makeTrade(random: () => number, index: number, accounts: TradingAccount[]): Trade {
  const id = `trade-${String(index + 1).padStart(6, "0")}`;
  const account = pick(random, accounts);
  const style = pick(random, BUILT_IN_TRADING_STYLES);
  const setup = pick(random, BUILT_IN_TRADE_SETUPS);
  const buyDay = between(random, 0, 900);
  const lots = between(random, 1, 60);
  const buyPrice = price(random, 50, 10_000);
  const stamp = stampText(buyDay, 0);
  const trade: Trade = {
    ...newTradeRecord(id, dayText(buyDay), stamp, DEFAULT_SETTINGS, account),
    code: pick(random, TICKERS),
    lots,
    buyPrice,
    buyFeeAmount: (lots * 100 * buyPrice * 0.15) / 100,
    stopLoss: random() < 0.8 ? price(random, buyPrice * 0.85, buyPrice * 0.97) : null,
    targetPrice: random() < 0.7 ? price(random, buyPrice * 1.05, buyPrice * 1.3) : null,
    styleId: style.id,
    styleName: style.name,
    setupId: setup.id,
    setupName: setup.name,
    strategy: setup.name,
    emotion: pick(random, EMOTIONS),
    thesis: "Breakout dengan volume",
    buyMarketCondition: pick(random, MARKET_CONDITIONS),
    setupValid: random() < 0.5 ? "YES" : "NO",
    sellExecutions: makeSells(random, id, lots, buyPrice, buyDay),
    followedPlan: random() < 0.6 ? "YES" : "NO",
    mistakes: random() < 0.5 ? [MISTAKES[0]] : [pick(random, MISTAKES.slice(1))],
  };
  return deriveTradeState(trade);
}

function makePlan(random: () => number, index: number, accounts: TradingAccount[]): TradingPlan {
  const account = pick(random, accounts);
  const setup = pick(random, BUILT_IN_TRADE_SETUPS);
  const day = between(random, 0, 900);
  const entryLow = price(random, 100, 9_000);
  const entryHigh = price(random, entryLow, entryLow * 1.05);
  const level = (factor: number): number => price(random, entryLow * factor, entryLow * factor * 1.02);
  const targets: PriceLevels = [level(1.1), level(1.2), random() < 0.5 ? level(1.3) : null];
  const statuses: StoredPlanStatus[] = ["DRAFT", "READY", "READY", "CANCELLED"];
  const stamp = stampText(day, 30);
  return {
    ...createTradingPlan(account),
    id: `plan-${String(index + 1).padStart(5, "0")}`,
    status: pick(random, statuses),
    planDate: dayText(day),
    expiryDate: random() < 0.3 ? dayText(day + 14) : null,
    code: pick(random, TICKERS),
    setup: setup.name,
    setupId: setup.id,
    setupName: setup.name,
    thesis: "Akumulasi di support",
    marketCondition: pick(random, MARKET_CONDITIONS),
    entryLow,
    entryHigh,
    supports: [level(0.95), level(0.9), null],
    resistances: [level(1.1), null, null],
    targets,
    stopLoss: level(0.93),
    createdAt: stamp,
    updatedAt: stamp,
  };
}

/** A valid version-9 journal; the same options always give the same journal. */
export function syntheticJournal(options: SyntheticOptions): JournalDocument {
  const random = seededRandom(options.seed ?? 1);
  const accounts = makeAccounts(options.accounts ?? 4);
  const trades = Array.from({ length: options.trades }, (_, index) => makeTrade(random, index, accounts));
  const plans = Array.from({ length: options.plans ?? 300 }, (_, index) => makePlan(random, index, accounts));
  // About a third of the plans are executed by a trade of the same ticker.
  for (let index = 0; index < plans.length && index < trades.length; index += 3) {
    const tradeIndex = Math.floor((index / plans.length) * trades.length);
    const trade = trades[tradeIndex]!;
    if (trade.linkedPlanId !== null) continue;
    plans[index] = { ...plans[index]!, status: "EXECUTED", code: trade.code, linkedTradeId: trade.id };
    trades[tradeIndex] = { ...trade, linkedPlanId: plans[index]!.id };
  }
  // Newest first, as the journal keeps them.
  trades.sort((a, b) => (a.buyDate < b.buyDate ? 1 : a.buyDate > b.buyDate ? -1 : 0));
  const capital = accounts.reduce((sum, account) => sum + account.initialCapital, 0);
  return {
    ...createEmptyJournal(stampText(0, 0)),
    trades,
    accounts,
    tradingPlans: plans,
    settings: { ...DEFAULT_SETTINGS, initialCapital: capital },
  };
}
