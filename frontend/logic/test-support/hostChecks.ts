// Test support: the host's structural and link checks of a version-9
// document, restated on the page so tests can show that what the page
// produces is what the host will store. Answers the host's first message, or null.

type Json = { [key: string]: unknown };

function isRecord(value: unknown): value is Json {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function isUnsignedInteger(value: unknown): value is number {
  return typeof value === "number" && Number.isSafeInteger(value) && value >= 0 && !Object.is(value, -0);
}

function isFiniteNonNegative(value: unknown): boolean {
  return typeof value === "number" && Number.isFinite(value) && value >= 0;
}

/** The structural check of every trade (version 9 rules). */
export function hostTradeCheck(document: Json): string | null {
  const trades = document.trades;
  if (!Array.isArray(trades)) return "Data Corvinalis tidak valid atau tidak didukung.";
  for (const entry of trades) {
    const trade: Json = isRecord(entry) ? entry : {};
    if (!isFiniteNonNegative(trade.buyFeeAmount)) return "Fee BUY aktual tidak valid.";
    if (!isUnsignedInteger(trade.lots) || trade.lots === 0) return "Jumlah lot BUY tidak valid.";
    if (!Array.isArray(trade.sellExecutions)) return "Riwayat SELL tidak valid.";
    const seen = new Set<string>();
    let sold = 0;
    for (const item of trade.sellExecutions) {
      const execution: Json = isRecord(item) ? item : {};
      if (typeof execution.id !== "string" || execution.id === "") return "ID transaksi SELL tidak valid.";
      if (seen.has(execution.id)) return "ID transaksi SELL duplikat.";
      seen.add(execution.id);
      if (!isUnsignedInteger(execution.lots) || execution.lots === 0) return "Jumlah lot SELL tidak valid.";
      if (typeof execution.sellPrice !== "number" || !(execution.sellPrice > 0)) return "Harga SELL tidak valid.";
      if (typeof execution.sellDate !== "string" || execution.sellDate === "" || execution.sellPrice === Infinity) {
        return "Tanggal atau harga SELL tidak valid.";
      }
      if (!isFiniteNonNegative(execution.sellFeeAmount)) return "Fee SELL aktual tidak valid.";
      sold += execution.lots;
    }
    if (sold > trade.lots) return "Jumlah lot SELL melebihi lot BUY.";
    if (trade.status !== (sold === trade.lots ? "CLOSED" : "OPEN")) return "Status posisi tidak sesuai dengan sisa lot.";
  }
  return null;
}

function tickerKey(code: unknown): string | null {
  return typeof code === "string" ? code.trim().toUpperCase() : null;
}

/** The plan/trade link check run when the page saves. */
export function hostLinkCheck(journal: object): string | null {
  const document: Json = { ...journal };
  const trades = (Array.isArray(document.trades) ? document.trades : []).map((t) => (isRecord(t) ? t : {}));
  const plans = (Array.isArray(document.tradingPlans) ? document.tradingPlans : []).map((p) => (isRecord(p) ? p : {}));
  for (const trade of trades) {
    if (typeof trade.linkedPlanId !== "string") continue;
    const plan = plans.find((p) => typeof p.id === "string" && p.id === trade.linkedPlanId);
    if (!plan) return "Trade tertaut ke Trading Plan yang tidak tersedia.";
    const backLink =
      typeof plan.linkedTradeId === "string"
        ? typeof trade.id === "string" && trade.id === plan.linkedTradeId
        : typeof trade.id !== "string";
    if (!backLink || tickerKey(plan.code) !== tickerKey(trade.code) || plan.status !== "EXECUTED") {
      return "Relasi Trading Plan dan Trade tidak konsisten.";
    }
  }
  for (const plan of plans) {
    if (plan.status === "EXECUTED" && typeof plan.linkedTradeId !== "string") {
      return "Trading Plan EXECUTED harus tertaut ke Trade.";
    }
    if (typeof plan.linkedTradeId !== "string") continue;
    const found = trades.some(
      (trade) =>
        typeof trade.id === "string" &&
        trade.id === plan.linkedTradeId &&
        (typeof trade.linkedPlanId === "string" ? typeof plan.id === "string" && trade.linkedPlanId === plan.id : typeof plan.id !== "string"),
    );
    if (!found) return "Trading Plan tertaut ke Trade yang tidak tersedia.";
  }
  return null;
}

/** Both checks as the save command runs them, on the document as JSON would carry it. */
export function hostSaveCheck(document: unknown): string | null {
  const parsed = JSON.parse(JSON.stringify(document)) as Json;
  return hostTradeCheck(parsed) ?? hostLinkCheck(parsed);
}
