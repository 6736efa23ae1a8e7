import { describe, expect, test } from "vitest";
import { DEFAULT_SETTINGS } from "./accounts";
import { createTrade } from "./trade";
import { execution, trade } from "./testFixtures";
import type { Trade } from "./types";
import { summarizePositions, type PositionSale } from "./positions";
import {
  missingEvaluationParts,
  needsEvaluation,
  validateBuyTrade,
  validateEvaluation,
  validatePositionSale,
  validateSellExecution,
} from "./validation";

const noEmotion = { ...DEFAULT_SETTINGS, requireEmotion: false };

describe("validateBuyTrade", () => {
  test("a new empty trade yields code, price, emotion, reason and market messages in order", () => {
    expect(validateBuyTrade(createTrade(DEFAULT_SETTINGS), DEFAULT_SETTINGS)).toEqual([
      "Kode saham wajib diisi.",
      "Harga beli harus lebih dari nol.",
      "Emosi saat membeli wajib dipilih.",
      "Alasan membeli wajib diisi.",
      "Kondisi market saat membeli wajib diisi.",
    ]);
  });

  test("a complete BUY passes", () => {
    expect(validateBuyTrade(trade())).toEqual([]);
  });

  test.each<[string, Partial<Trade>, string[]]>([
    ["lots 2.5: only the whole-number message", { lots: 2.5 }, ["Jumlah lot BUY harus berupa bilangan bulat."]],
    ["lots 0: not the whole-number message", { lots: 0 }, ["Jumlah lot harus lebih dari nol."]],
    [
      "lots -1.5: every lot check runs",
      { lots: -1.5 },
      [
        "Jumlah lot harus lebih dari nol.",
        "Jumlah lot BUY harus berupa bilangan bulat.",
        "Jumlah lot BUY tidak boleh lebih kecil dari 0 lot yang sudah terjual.",
      ],
    ],
    ["lots NaN", { lots: NaN }, ["Jumlah lot harus lebih dari nol.", "Jumlah lot BUY harus berupa bilangan bulat."]],
    ["lots Infinity", { lots: Infinity }, ["Jumlah lot harus lebih dari nol.", "Jumlah lot BUY harus berupa bilangan bulat."]],
    ["price NaN", { buyPrice: NaN }, ["Harga beli harus lebih dari nol."]],
    ["price as a text", { buyPrice: "1000" as unknown as number }, ["Harga beli harus lebih dari nol."]],
    ["code of blanks", { code: " \u00a0\t" }, ["Kode saham wajib diisi."]],
    ["fee NaN", { buyFeeAmount: NaN }, ["Fee beli aktual tidak valid."]],
    ["fee negative", { lots: 10, buyFeeAmount: -1 }, ["Fee beli aktual tidak valid."]],
    ["fee of exactly 10 %", { lots: 10, buyFeeAmount: 100000 }, []],
    [
      "fee above 10 %",
      { lots: 10, buyFeeAmount: 100001 },
      ["Fee beli aktual terlihat terlalu besar. Masukkan nominal fee broker, bukan total nilai BUY."],
    ],
    ["blank thesis", { thesis: "  " }, ["Alasan membeli wajib diisi."]],
  ])("%s", (_name, overrides, expected) => {
    expect(validateBuyTrade(trade(overrides), DEFAULT_SETTINGS)).toEqual(expected);
  });

  test("an emotion is required unless the settings turn it off", () => {
    const noFeeling = trade({ emotion: "" });
    expect(validateBuyTrade(noFeeling)).toEqual(["Emosi saat membeli wajib dipilih."]);
    expect(validateBuyTrade(noFeeling, noEmotion)).toEqual([]);
  });

  test("the BUY lots of a partly sold trade go down to the sold lots but not below", () => {
    const sold = trade({ lots: 10, sellExecutions: [execution({ lots: 4 })] });
    expect(validateBuyTrade({ ...sold, lots: 4 })).toEqual([]);
    expect(validateBuyTrade({ ...sold, lots: 3 })).toEqual([
      "Jumlah lot BUY tidak boleh lebih kecil dari 4 lot yang sudah terjual.",
    ]);
  });
});

describe("validateSellExecution", () => {
  const tenLotsFourSold = trade({ lots: 10, sellExecutions: [execution({ id: "e1", lots: 4 })] });

  test("a complete SELL passes", () => {
    expect(validateSellExecution(trade(), execution({ id: "new" }))).toEqual([]);
  });

  test("remaining lots bound a new SELL; an edited execution gets its own lots back", () => {
    expect(validateSellExecution(tenLotsFourSold, execution({ id: "new", lots: 6 }))).toEqual([]);
    expect(validateSellExecution(tenLotsFourSold, execution({ id: "new", lots: 7 }))).toEqual([
      "Jumlah lot jual melebihi sisa 6 lot.",
    ]);
    expect(validateSellExecution(tenLotsFourSold, execution({ id: "e1", lots: 10 }), undefined, "e1")).toEqual([]);
    expect(validateSellExecution(tenLotsFourSold, execution({ id: "e1", lots: 11 }), undefined, "e1")).toEqual([
      "Jumlah lot jual melebihi sisa 10 lot.",
    ]);
    // An unknown edited id adds nothing.
    expect(validateSellExecution(tenLotsFourSold, execution({ lots: 7 }), undefined, "nope")).toEqual([
      "Jumlah lot jual melebihi sisa 6 lot.",
    ]);
  });

  test("an incomplete BUY is reported first, followed by the SELL's own messages", () => {
    const result = validateSellExecution(trade({ thesis: "" }), execution({ reason: "" }));
    expect(result).toEqual(["Alasan membeli belum diisi.", "Alasan menjual wajib diisi."]);
  });

  test("every message of an empty SELL on an empty BUY, in order", () => {
    const empty = createTrade(DEFAULT_SETTINGS);
    const blank = execution({ sellDate: "", sellPrice: 0, lots: 0, sellFeeAmount: NaN, emotion: "", reason: "", marketCondition: "" });
    expect(validateSellExecution({ ...empty, lots: 0 }, blank)).toEqual([
      "Kode saham BUY tidak tersedia.",
      "Jumlah lot BUY tidak valid.",
      "Harga beli tidak valid.",
      "Emosi saat membeli belum diisi.",
      "Alasan membeli belum diisi.",
      "Kondisi market saat membeli belum diisi.",
      "Tanggal dan harga jual wajib diisi.",
      "Jumlah lot jual harus lebih dari nol.",
      "Fee jual aktual tidak valid.",
      "Emosi saat menjual wajib dipilih.",
      "Alasan menjual wajib diisi.",
      "Kondisi market saat menjual wajib diisi.",
    ]);
  });

  test.each<[string, Partial<Trade>, Parameters<typeof execution>[0], string[]]>([
    ["no date and no price: one message", {}, { sellDate: "", sellPrice: 0 }, ["Tanggal dan harga jual wajib diisi."]],
    ["price NaN", {}, { sellPrice: NaN }, ["Tanggal dan harga jual wajib diisi."]],
    ["SELL on the BUY date", {}, { sellDate: "2026-01-05" }, []],
    ["SELL before the BUY date", {}, { sellDate: "2026-01-04" }, ["Tanggal jual tidak boleh sebelum tanggal beli."]],
    ["lots 0.5", { lots: 2 }, { lots: 0.5 }, ["Jumlah lot jual harus berupa bilangan bulat."]],
    ["lots -1.5", {}, { lots: -1.5 }, ["Jumlah lot jual harus lebih dari nol.", "Jumlah lot jual harus berupa bilangan bulat."]],
    ["lots NaN", {}, { lots: NaN }, ["Jumlah lot jual harus lebih dari nol.", "Jumlah lot jual harus berupa bilangan bulat."]],
    ["lots Infinity", {}, { lots: Infinity }, ["Jumlah lot jual harus lebih dari nol.", "Jumlah lot jual harus berupa bilangan bulat."]],
    ["BUY lots 1.5", { lots: 1.5 }, {}, ["Jumlah lot BUY tidak valid."]],
    ["BUY price NaN", { buyPrice: NaN }, {}, ["Harga beli tidak valid."]],
    ["fee of exactly 10 %", {}, { sellFeeAmount: 10000 }, []],
    [
      "fee above 10 %",
      {},
      { sellFeeAmount: 10000.5 },
      ["Fee jual aktual terlihat terlalu besar. Masukkan nominal fee broker, bukan total nilai SELL."],
    ],
    ["fee Infinity", {}, { sellFeeAmount: Infinity }, ["Fee jual aktual tidak valid."]],
  ])("%s", (_name, buy, sell, expected) => {
    expect(validateSellExecution(trade(buy), execution({ id: "new", ...sell }))).toEqual(expected);
  });

  test("without required emotions neither side's emotion is asked for", () => {
    const result = validateSellExecution(trade({ emotion: "" }), execution({ emotion: " " }), noEmotion);
    expect(result).toEqual([]);
  });
});

describe("validateEvaluation", () => {
  const evaluated: Partial<Trade> = {
    setupValid: "YES",
    followedPlan: "NO",
    mistakes: ["Tidak ada kesalahan"],
    customMistake: "",
    lessons: "Tunggu konfirmasi",
  };

  test("a complete evaluation with 'Tidak ada kesalahan' passes", () => {
    expect(validateEvaluation({ ...trade(), ...evaluated })).toEqual([]);
  });

  test("an empty evaluation yields its four messages in order", () => {
    expect(validateEvaluation(trade())).toEqual([
      "Evaluasi validitas setup wajib dijawab.",
      "Evaluasi kepatuhan trading plan wajib dijawab.",
      "Pilih kesalahan yang dibuat atau pilih Tidak ada kesalahan.",
      "Pelajaran wajib diisi.",
    ]);
  });

  test("a custom mistake alone satisfies the mistake check", () => {
    expect(validateEvaluation({ ...trade(), ...evaluated, mistakes: [], customMistake: "Terlalu cepat" })).toEqual([]);
  });

  test("only closed trades with an incomplete evaluation need one", () => {
    const closed = trade({ sellExecutions: [execution()] });
    expect(closed.status).toBe("CLOSED");
    expect(needsEvaluation(closed)).toBe(true);
    expect(needsEvaluation({ ...closed, ...evaluated })).toBe(false);
    expect(needsEvaluation(trade())).toBe(false);
  });
});

describe("validatePositionSale", () => {
  // 5 lots bought on 5 Jan, 3 more on 20 Jan; 8 remain.
  const [position] = summarizePositions([
    trade({ id: "newer", buyDate: "2026-01-20", lots: 3 }),
    trade({ id: "older", buyDate: "2026-01-05", lots: 5 }),
  ]);
  const sale = (overrides: Partial<PositionSale> = {}): PositionSale => ({
    sellDate: "2026-02-01",
    lots: 6,
    sellPrice: 1000,
    sellFeeAmount: 0,
    emotion: "Tenang",
    reason: "Target tercapai",
    marketCondition: "Sideways",
    ...overrides,
  });

  test("a complete sale passes", () => {
    expect(validatePositionSale(position!, sale())).toEqual([]);
  });

  test("an empty sale lists every message of the position's list, in order", () => {
    const empty = sale({ sellDate: "", sellPrice: 0, lots: -1.5, sellFeeAmount: -1, emotion: "", reason: " ", marketCondition: "" });
    expect(validatePositionSale(position!, empty)).toEqual([
      "Tanggal dan harga jual wajib diisi.",
      "Jumlah lot jual harus lebih dari nol.",
      "Jumlah lot jual harus berupa bilangan bulat.",
      "Fee jual aktual tidak valid.",
      "Emosi saat menjual wajib dipilih.",
      "Alasan menjual wajib diisi.",
      "Kondisi market saat menjual wajib diisi.",
    ]);
    expect(validatePositionSale(position!, empty, noEmotion)).not.toContain("Emosi saat menjual wajib dipilih.");
  });

  test.each<[string, Partial<PositionSale>, string[]]>([
    ["before the oldest BUY", { sellDate: "2026-01-04" }, ["Tanggal jual tidak boleh sebelum tanggal BUY tertua."]],
    ["on the oldest BUY date, only its lots", { sellDate: "2026-01-05", lots: 5 }, []],
    // The split would date the newer trade's part before its own BUY.
    ["between the BUYs, reaching the newer one", { sellDate: "2026-01-10", lots: 6 }, ["Tanggal jual tidak boleh sebelum tanggal beli."]],
    ["lots above the remaining", { lots: 9 }, ["Jumlah lot jual melebihi sisa 8 lot."]],
    ["lots NaN", { lots: NaN }, ["Jumlah lot jual harus lebih dari nol."]],
    // 6 lots x 100 x 1,000 = 600,000: a tenth is still a fee, more is the sale's value.
    ["fee of exactly 10 %", { sellFeeAmount: 60000 }, []],
    [
      "fee above 10 %",
      { sellFeeAmount: 60000.01 },
      ["Fee jual aktual terlihat terlalu besar. Masukkan nominal fee broker, bukan total nilai SELL."],
    ],
    ["fee Infinity", { sellFeeAmount: Infinity }, ["Fee jual aktual tidak valid."]],
  ])("%s", (_name, overrides, expected) => {
    expect(validatePositionSale(position!, sale(overrides))).toEqual(expected);
  });

  test("a fee the single SELL refuses is refused over a position with the same message", () => {
    const fee = { sellFeeAmount: 100000 };
    const single = validateSellExecution(trade({ lots: 6 }), execution({ lots: 6, ...fee }));
    expect(validatePositionSale(position!, sale(fee))).toEqual(single);
  });
});

describe("missingEvaluationParts", () => {
  test("names each unanswered part; a custom mistake answers the mistakes", () => {
    expect(missingEvaluationParts(trade())).toEqual({ setupValid: true, followedPlan: true, mistakes: true, lessons: true });
    expect(
      missingEvaluationParts({ ...trade(), setupValid: "NO", followedPlan: "YES", customMistake: "Ragu", lessons: "  " }),
    ).toEqual({ setupValid: false, followedPlan: false, mistakes: false, lessons: true });
  });
});
