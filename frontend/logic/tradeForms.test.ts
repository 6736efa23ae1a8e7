import { describe, expect, test } from "vitest";
import { DEFAULT_SETTINGS, defaultAccounts } from "./accounts";
import { summarizePositions } from "./positions";
import { FIXED_TIME, execution, trade } from "./testFixtures";
import {
  accountChoices,
  buyFeeEstimate,
  buyTradeToSave,
  derivePositionSellForm,
  deriveSellForm,
  initialBuyFeeEntered,
  initialSellFields,
  missingBuyContext,
  missingSellContext,
  numberOfText,
  numberText,
  optionalNumberOfText,
  sellHistoryView,
  shariaWarningOn,
  toggleMistake,
  withStockEntry,
  withStockQuery,
  type SellFields,
} from "./tradeForms";
import { createTrade } from "./trade";
import type { StockMasterEntry, Trade } from "./types";

const [ACCOUNT] = defaultAccounts(FIXED_TIME); // buy fee 0.15 %, sell fee 0.25 %
const account = ACCOUNT!;

describe("field texts", () => {
  test.each<[string, number, number | null]>([
    ["", 0, null],
    ["  ", 0, null],
    ["12", 12, 12],
    ["2.5", 2.5, 2.5],
    ["abc", NaN, NaN],
  ])("%j reads as %s, or %s where empty means none", (text, number, optional) => {
    expect(numberOfText(text)).toBe(number);
    expect(optionalNumberOfText(text)).toBe(optional);
  });

  test("0 shows as an empty field only where asked; none and non-numbers show empty", () => {
    expect([numberText(0), numberText(0, true), numberText(1500, true), numberText(null), numberText(NaN)]).toEqual([
      "0",
      "",
      "1500",
      "",
      "",
    ]);
  });
});

describe("BUY form", () => {
  test("lots 10 at 1,000 with a 0.15 % account estimate a fee of 1,500", () => {
    expect(buyFeeEstimate(trade({ lots: 10, buyPrice: 1000 }), account)).toBe(1500);
  });

  const stored = trade({ id: "stored", buyFeeAmount: 0 });
  test.each<[string, Trade, boolean]>([
    ["a new trade", createTrade(DEFAULT_SETTINGS), false],
    // An additional BUY of a position arrives with its code but has no fee yet.
    ["an additional BUY of a position", { ...createTrade(DEFAULT_SETTINGS), code: "BBCA", company: "Bank Central Asia" }, false],
    ["a stored trade with a fee of 0", stored, true],
    ["a plan's trade", { ...createTrade(DEFAULT_SETTINGS), code: "BBCA", linkedPlanId: "plan-1" }, true],
    ["a trade with a fee", { ...createTrade(DEFAULT_SETTINGS), buyFeeAmount: 1500 }, true],
  ])("the fee of %s counts as entered: %s", (_name, received, entered) => {
    expect(initialBuyFeeEntered(received, [stored])).toBe(entered);
  });

  test.each<[boolean, boolean, string, boolean]>([
    [true, true, "UNKNOWN", true],
    [true, true, "NON_SYARIAH", true],
    [true, true, "SYARIAH", false],
    [false, true, "UNKNOWN", false],
    [true, false, "UNKNOWN", false],
  ])("sharia mode %s, warnings %s, status %s: warning %s", (syariahMode, warnNonSyariah, status, on) => {
    expect(shariaWarningOn({ ...DEFAULT_SETTINGS, syariahMode, warnNonSyariah }, status)).toBe(on);
  });

  test("typing clears the picked stock; picking takes it from the master", () => {
    const picked = trade({ desStatus: "SYARIAH", syariahClass: "JII", sector: "Keuangan", indices: ["JII"] });
    const typed = withStockQuery(picked, "bank");
    expect(typed).toMatchObject({ code: "BANK", company: "", sector: "", desStatus: "UNKNOWN", syariahClass: "UNKNOWN", indices: [] });
    const entry: StockMasterEntry = {
      code: "BRIS",
      company: "Bank Syariah Indonesia Tbk",
      desStatus: "SYARIAH",
      desPeriod: "2026-1",
      sector: "Keuangan",
      jii: false,
      jii70: true,
      issi: true,
    };
    expect(withStockEntry(typed, entry)).toMatchObject({
      code: "BRIS",
      company: "Bank Syariah Indonesia Tbk",
      sector: "Keuangan",
      desStatus: "SYARIAH",
      indices: ["JII70", "ISSI"],
      syariahClass: "JII70",
    });
  });

  test("the account choice holds the active accounts and the trade's own archived one, in stored order", () => {
    const accounts = [
      { ...account, id: "a", active: true },
      { ...account, id: "b", active: false },
      { ...account, id: "c", active: false },
      { ...account, id: "d", active: true },
    ];
    expect(accountChoices(accounts, "c").map((choice) => choice.id)).toEqual(["a", "c", "d"]);
  });

  test("the decision labels are marked while their values are missing; the emotion only when required", () => {
    const bare = trade({ emotion: "", thesis: "  ", buyMarketCondition: "" });
    expect(missingBuyContext(bare, DEFAULT_SETTINGS)).toEqual({ emotion: true, marketCondition: true, thesis: true });
    expect(missingBuyContext(bare, { requireEmotion: false }).emotion).toBe(false);
    expect(missingBuyContext(trade(), DEFAULT_SETTINGS)).toEqual({ emotion: false, marketCondition: false, thesis: false });
  });

  test("the saved trade carries the effective fee, the code trimmed in upper case and the save time", () => {
    const saved = buyTradeToSave(trade({ code: " bbca ", sellExecutions: [execution({ lots: 1 })] }), 1500, "2026-03-01T00:00:00.000Z");
    expect(saved).toMatchObject({ code: "BBCA", buyFeeAmount: 1500, updatedAt: "2026-03-01T00:00:00.000Z", status: "CLOSED" });
  });
});

describe("SELL form", () => {
  const tenFourSold = trade({ lots: 10, buyPrice: 1000, sellExecutions: [execution({ id: "e1", lots: 4 })] });
  const identity = { id: "new", createdAt: FIXED_TIME };
  const view = (fields: Partial<SellFields>, edited: typeof tenFourSold.sellExecutions[number] | null = null) =>
    deriveSellForm(tenFourSold, account, DEFAULT_SETTINGS, edited, { ...initialSellFields(edited, 6, "2026-03-01"), ...fields }, identity, FIXED_TIME);

  test("a new SELL of 10 lots with 4 sold opens with 6 lots, selling all; 2 lots leave 4", () => {
    expect(initialSellFields(null, 6, "2026-03-01")).toMatchObject({ sellDate: "2026-03-01", lots: "6", price: "", fee: "", feeEntered: false });
    expect(view({})).toMatchObject({ availableLots: 6, sellsAll: true, lotsLeft: 0, soldLots: 4 });
    expect(view({ lots: "2" })).toMatchObject({ sellsAll: false, lotsLeft: 4 });
  });

  test("editing a 3-lot execution of the 4 sold lots allows up to 9 lots", () => {
    const threeLots = trade({ lots: 10, sellExecutions: [execution({ id: "e1", lots: 1 }), execution({ id: "e2", lots: 3 })] });
    const edited = threeLots.sellExecutions[1]!;
    const fields = initialSellFields(edited, 0, "2026-03-01");
    const at = (lots: string) =>
      deriveSellForm(threeLots, account, DEFAULT_SETTINGS, edited, { ...fields, lots }, { id: "e2", createdAt: FIXED_TIME }, FIXED_TIME);
    expect(at("9")).toMatchObject({ availableLots: 9, messages: [], sellsAll: true });
    expect(at("10").messages).toEqual(["Jumlah lot jual melebihi sisa 9 lot."]);
    expect(fields).toMatchObject({ lots: "3", price: "1000", fee: "0", feeEntered: true });
  });

  test("the fee follows the estimate until it is entered", () => {
    expect(view({ lots: "2", price: "1500" })).toMatchObject({ feeEstimate: 750, effectiveFee: 750 });
    expect(view({ lots: "2", price: "1500", fee: "100", feeEntered: true })).toMatchObject({ feeEstimate: 750, effectiveFee: 100 });
    expect(view({ lots: "2", price: "1500", fee: "", feeEntered: true }).effectiveFee).toBe(0);
  });

  test("the preview needs a price and lots; a gross gain below the fee stays a gain before the fee", () => {
    expect(view({ price: "" }).previewShown).toBe(false);
    // 1 lot sold 1 Rupiah above the buy price: +100 gross, 250 fee.
    const small = view({ lots: "1", price: "1001", fee: "250", feeEntered: true });
    expect(small).toMatchObject({ previewShown: true, grossPnl: 100, pnlAfterFee: -150, grossReturnPct: 0.1, netReturnPct: -0.15 });
  });

  test("the SELL's decision labels are marked while missing; the emotion only when required", () => {
    const blank = initialSellFields(null, 1, "2026-03-01");
    expect(missingSellContext(blank, DEFAULT_SETTINGS)).toEqual({ emotion: true, marketCondition: true, reason: true });
    expect(missingSellContext({ ...blank, reason: " x " }, { requireEmotion: false })).toEqual({ emotion: false, marketCondition: true, reason: false });
  });

  test("BUY-side messages are told apart from the SELL's own", () => {
    const noThesis = trade({ thesis: "" });
    const fields = { ...initialSellFields(null, 1, "2026-03-01"), price: "1100", emotion: "Tenang", reason: "TP", marketCondition: "Sideways" };
    const result = deriveSellForm(noThesis, account, DEFAULT_SETTINGS, null, fields, identity, FIXED_TIME);
    expect(result.messages).toEqual(["Alasan membeli belum diisi."]);
    expect(result.buyDataIncomplete).toBe(true);
    expect(view({ price: "" }).buyDataIncomplete).toBe(false);
  });
});

describe("position SELL form", () => {
  // 5 lots at 1,000 bought first, then 3 lots at 1,200.
  const [position] = summarizePositions([
    trade({ id: "newer", buyDate: "2026-01-20", lots: 3, buyPrice: 1200 }),
    trade({ id: "older", buyDate: "2026-01-05", lots: 5, buyPrice: 1000 }),
  ]);
  const fields: SellFields = {
    ...initialSellFields(null, 8, "2026-02-01"),
    lots: "6",
    price: "1300",
    emotion: "Tenang",
    reason: "TP",
    marketCondition: "Sideways",
  };

  test("previews the FIFO P&L of the lots taken oldest first, with the fee estimate", () => {
    const result = derivePositionSellForm(position!, account, DEFAULT_SETTINGS, fields);
    // 5 x 100 x 300 + 1 x 100 x 100 = 160,000 gross; fee 6 x 100 x 1,300 x 0.25 % = 1,950.
    expect(result).toMatchObject({ feeEstimate: 1950, effectiveFee: 1950, fifoPnl: 158050, lotsLeft: 2, messages: [], previewShown: true });
    // Against 6 lots at the remaining average of (5 x 1,000 + 3 x 1,200) / 8 = 1,075.
    expect(result.fifoReturnPct).toBeCloseTo((158050 / (6 * 100 * 1075)) * 100, 10);
  });

  test("more lots than remain leave 0 and are refused", () => {
    const result = derivePositionSellForm(position!, account, DEFAULT_SETTINGS, { ...fields, lots: "9" });
    expect(result.lotsLeft).toBe(0);
    expect(result.messages).toEqual(["Jumlah lot jual melebihi sisa 8 lot."]);
  });
});

describe("SELL history", () => {
  test("a fully sold trade without evaluation is pending, with the whole BUY fee in its net P&L", () => {
    const sold = trade({ lots: 2, buyPrice: 1000, buyFeeAmount: 300, sellExecutions: [execution({ lots: 2, sellPrice: 900, sellFeeAmount: 450 })] });
    const result = sellHistoryView(sold);
    expect(result).toMatchObject({ soldLots: 2, remainingLots: 0, grossPnl: -20000, buyFee: 300, sellFees: 450, netPnl: -20750 });
    expect([result.fullySold, result.evaluationPending]).toEqual([true, true]);
    expect(result.executions[0]).toMatchObject({ netPnl: -20450, returnPct: -10.225 });
    const evaluated: Trade = { ...sold, setupValid: "YES", followedPlan: "YES", mistakes: ["FOMO"], lessons: "Sabar" };
    expect(sellHistoryView(evaluated).evaluationPending).toBe(false);
  });
});

describe("toggleMistake", () => {
  const press = (...names: string[]) => names.reduce<string[]>((chosen, name) => toggleMistake(chosen, name), []);
  test.each<[string[], string[]]>([
    [["FOMO", "Tidak ada kesalahan"], ["Tidak ada kesalahan"]],
    [["FOMO", "Tidak ada kesalahan", "FOMO"], ["FOMO"]],
    [["Entering too early", "FOMO"], ["Entering too early", "FOMO"]],
    [["Entering too early", "FOMO", "Entering too early"], ["FOMO"]],
    [["Tidak ada kesalahan", "Tidak ada kesalahan"], []],
  ])("pressing %j leaves %j", (pressed, left) => {
    expect(press(...pressed)).toEqual(left);
  });
});
