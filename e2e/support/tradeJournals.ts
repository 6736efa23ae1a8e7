// Known journals for the Dashboard and journal-page tests: every figure the
// screens show follows from these few records (no fees, round prices).
import { createEmptyJournal } from "../../frontend/logic/catalogues";
import { deriveTradeState, createTrade } from "../../frontend/logic/trade";
import { DEFAULT_SETTINGS } from "../../frontend/logic/accounts";
import type { JournalDocument, PersonalRule, SellExecution, Trade } from "../../frontend/logic/types";

const TIME = "2026-01-02T03:04:05.000Z";

/** A Rupiah amount as the screens write it: "Rp", a no-break space, the grouped digits. */
export const rp = (digits: string) => `Rp\u00a0${digits}`;
export const SECOND_ACCOUNT_ID = "account-second";

function sell(id: string, sellDate: string, lots: number, sellPrice: number, emotion = "Tenang"): SellExecution {
  return { id, sellDate, lots, sellPrice, sellFeeAmount: 0, emotion, reason: "Target tercapai", marketCondition: "Sideways", createdAt: TIME, updatedAt: TIME };
}

const EVALUATED: Partial<Trade> = { setupValid: "YES", followedPlan: "YES", mistakes: ["Tidak ada kesalahan"], lessons: "Sabar menunggu" };

function buy(fields: Partial<Trade>): Trade {
  return deriveTradeState({
    ...createTrade(DEFAULT_SETTINGS),
    buyFeeAmount: 0,
    emotion: "Tenang",
    thesis: "Breakout volume",
    buyMarketCondition: "Uptrend kuat",
    accountName: "Akun Utama",
    createdAt: TIME,
    updatedAt: TIME,
    ...fields,
  });
}

function rule(id: string, title: string, enabled = true): PersonalRule {
  return { id, title, description: `Catatan ${title.toLowerCase()}.`, sortOrder: 0, enabled, scope: "GLOBAL", scopeId: null, scopeLabel: "Aturan Umum" };
}

/**
 * Six trades, newest first: two unsold BBRI BUYs in the main account (one
 * position card) and one in the second account, a partly sold TLKM with no
 * company, a CLOSED ASII with its evaluation and a CLOSED BMRI without lessons.
 */
export function knownJournal(): JournalDocument {
  const empty = createEmptyJournal(TIME);
  const trades = [
    buy({ id: "bbri-2", code: "BBRI", company: "Bank Rakyat Indonesia", buyDate: "2026-03-10", lots: 4, buyPrice: 4600, styleName: "Swing Trading", setupName: "Breakout" }),
    buy({ id: "bbri-other", code: "BBRI", company: "Bank Rakyat Indonesia", buyDate: "2026-03-08", lots: 2, buyPrice: 4400, accountId: SECOND_ACCOUNT_ID, accountName: "Akun Kedua" }),
    buy({ id: "bbri-1", code: "BBRI", company: "Bank Rakyat Indonesia", buyDate: "2026-03-02", lots: 6, buyPrice: 4400, desStatus: "SYARIAH", indices: ["JII", "ISSI"] }),
    buy({
      id: "tlkm",
      code: "TLKM",
      company: "",
      styleName: "Swing Trading",
      setupName: "Breakout",
      buyDate: "2026-02-10",
      lots: 5,
      buyPrice: 3000,
      sellExecutions: [sell("tlkm-s1", "2026-02-20", 2, 3300)],
    }),
    buy({ id: "asii", code: "ASII", company: "Astra International", buyDate: "2026-01-15", lots: 2, buyPrice: 5000, ...EVALUATED, sellExecutions: [sell("asii-s1", "2026-01-25", 1, 5400), sell("asii-s2", "2026-02-05", 1, 5600)] }),
    buy({ id: "bmri", code: "BMRI", company: "Bank Mandiri", buyDate: "2026-01-05", lots: 1, buyPrice: 6000, strategy: "Pullback MA20", ...EVALUATED, lessons: "", sellExecutions: [sell("bmri-s1", "2026-01-12", 1, 5700, "Takut")] }),
  ];
  return {
    ...empty,
    trades,
    accounts: [...empty.accounts, { ...empty.accounts[0]!, id: SECOND_ACCOUNT_ID, name: "Akun Kedua" }],
    rules: [
      rule("r1", "Tunggu konfirmasi"),
      rule("r2", "Aturan nonaktif", false),
      rule("r3", "Pasang stop loss"),
      rule("r4", "Maksimal tiga posisi"),
      rule("r5", "Catat alasan SELL"),
      rule("r6", "Evaluasi tiap akhir pekan"),
      rule("r7", "Tidak revenge trading"),
    ],
    settings: { ...empty.settings, onboardingCompletedAt: TIME },
  };
}

/** No trades, the built-in rules, the first-run dialog already done. */
export function emptyJournal(): JournalDocument {
  const empty = createEmptyJournal(TIME);
  return { ...empty, settings: { ...empty.settings, onboardingCompletedAt: TIME } };
}
