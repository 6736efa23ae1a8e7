// The Trading Plan page in the browser preview, used as a person would: write
// and size a plan, mark it ready, execute it into a BUY, cancel, expire, delete.
import { describe, expect, test } from "vitest";
import type { TradingAccount } from "../../frontend/logic/types";
import { screenshot } from "../support/gatePage";
import { knownJournal, knownPlan, storedJournal } from "../support/previewProfile";
import { previewSession } from "../support/previewSession";
import { PlansPage } from "../support/plansPage";
import { ReportsPage } from "../support/reportsPage";
import { BuyForm } from "../support/tradeFormsPage";

const session = previewSession();

const CAPITAL = 100_000_000;
const day = (offset: number) => new Date(Date.now() + offset * 86_400_000).toISOString().slice(0, 10);
const plain = (text: string | null) => (text ?? "").replaceAll("\u00a0", " ");

async function plansOn(journal = journalWith(), viewport?: { width: number; height: number }) {
  const tab = await session.preview(journal, viewport);
  const plans = new PlansPage(tab.page);
  await plans.open();
  return { ...tab, plans };
}

/** The sizing example's plan, ready to execute. */
const READY_BBCA = {
  id: "plan-bbca",
  status: "READY" as const,
  code: "BBCA",
  company: "Bank Central Asia Tbk",
  setup: "Breakout",
  setupId: "breakout",
  setupName: "Breakout",
  thesis: "Volume naik di atas resistance",
  marketCondition: "Sideways",
  entryLow: 1000,
  entryHigh: 1050,
  stopLoss: 950,
  targets: [1200, null, null] as [number, null, null],
};

function journalWith(...plans: ReturnType<typeof knownPlan>[]) {
  return knownJournal({ tradingPlans: plans }, CAPITAL);
}

describe("writing a plan", () => {
  test("the READY messages, the sizing example's figures, a draft with the recommended lots, then READY", async () => {
    const { page, plans, errors } = await plansOn();
    expect(await page.getByRole("heading", { name: "Belum ada trading plan" }).isVisible()).toBe(true);
    expect(await page.getByText("Susun setup dan risiko sebelum membuka posisi.").isVisible()).toBe(true);
    await screenshot(page, "plans-empty-1280");

    const editor = await plans.newPlan();
    expect(await editor.title().textContent()).toBe("Trading Plan Baru");
    await editor.markReady();
    expect(await editor.readyMessages()).toEqual([
      "Saham wajib dipilih atau diisi.",
      "Setup wajib diisi.",
      "Thesis wajib diisi.",
      "Kondisi market wajib dipilih.",
      "Entry range tidak valid.",
      "TP1 wajib diisi.",
      "Stop loss harus berada di bawah entry.",
    ]);

    // Without an entry price no R:R box is drawn.
    expect((await editor.sizing()).map(([label]) => label)).toEqual(["Batas risiko", "Rekomendasi lot", "Nilai posisi", "Modal terpakai", "Estimasi risiko"]);
    await editor.stock().pressSequentially("bbca");
    expect(await editor.stock().inputValue()).toBe("BBCA");
    await editor.choose({ "Setup / metode *": "Breakout", "Kondisi market *": "Sideways" });
    await editor.fill({ "Thesis *": "Volume naik di atas resistance" });
    expect(await editor.readyMessages()).toEqual(["Entry range tidak valid.", "TP1 wajib diisi.", "Stop loss harus berada di bawah entry."]);
    await editor.fill({ "Entry bawah *": "1000", "Entry atas *": "1050", "Stop loss / invalidasi *": "950", "Take Profit 1": "1200" });
    await expect.poll(() => editor.readyMessages()).toEqual([]);

    const sizing = async () => (await editor.sizing()).map(([label, value]) => [label, plain(value)]);
    expect(await sizing()).toEqual([
      ["Batas risiko", "Rp 1.000.000"],
      ["Rekomendasi lot", "96 lot"],
      ["Nilai posisi", "Rp 10.080.000"],
      ["Modal terpakai", "10,1%"],
      ["Estimasi risiko", "Rp 997.920"],
      ["R:R TP1", "1,40x"],
    ]);
    await editor.fill({ "Take Profit 2": "1300" });
    expect((await sizing()).slice(5)).toEqual([
      ["R:R TP1", "1,40x"],
      ["R:R TP2", "2,36x"],
    ]);

    await editor.fill({ "Rencana lot": "120" });
    expect(await editor.warning().textContent()).toBe("Rencana lot melebihi rekomendasi batas risiko.");
    expect(plain(await editor.root.locator(".sizing-grid > div").nth(2).locator("b").textContent())).toBe("Rp 12.600.000");
    await editor.root.locator(".sizing-grid").scrollIntoViewIfNeeded();
    await screenshot(page, "plans-editor-1280");
    await editor.fill({ "Rencana lot": "" });
    expect(await editor.warning().count()).toBe(0);

    await editor.saveDraft();
    expect(await plans.status("BBCA").textContent()).toBe("DRAFT");
    expect(await plans.cardLevel("BBCA", "Lot")).toBe("96");
    expect(plain(await plans.cardLevel("BBCA", "Entry"))).toBe("Rp 1.000 - Rp 1.050");
    expect(plain(await plans.cardLevel("BBCA", "SL"))).toBe("Rp 950");
    expect(plain(await plans.cardLevel("BBCA", "TP1"))).toBe("Rp 1.200");
    expect(await plans.card("BBCA").locator(".plan-context").textContent()).toBe("Breakout · Volume naik di atas resistance");
    expect(await plans.card("BBCA").locator(".plan-card-head small").textContent()).toBe("Saham di luar master · Akun Utama");
    await expect.poll(async () => (await storedJournal(page)).tradingPlans[0]?.plannedLots).toBe(96);

    const again = await plans.edit("BBCA");
    expect(await again.title().textContent()).toBe("Trading Plan BBCA");
    expect(await again.field("Rencana lot").inputValue()).toBe("96");
    await again.markReady();
    await again.root.waitFor({ state: "detached" });
    expect(await plans.status("BBCA").textContent()).toBe("READY");
    expect(await plans.actions("BBCA")).toEqual(["Edit", "Eksekusi BUY", "Batalkan", "Hapus plan BBCA"]);
    await screenshot(page, "plans-list-1280");
    expect(errors).toEqual([]);
  });

  test("a plan whose account was removed shows one lot count on its card and in its editor", async () => {
    const journal = journalWith(knownPlan({ ...READY_BBCA, accountId: "account-removed", accountName: "Akun Lama" }));
    // A cheaper account listed first: the fees that must not size the plan.
    const [own] = journal.accounts as [TradingAccount];
    journal.accounts = [{ ...own, id: "cheap", name: "Murah", initialCapital: 0, buyFeePct: 0, sellFeePct: 0 }, own];
    const { plans, errors } = await plansOn(journal);
    expect(await plans.cardLevel("BBCA", "Lot")).toBe("96");
    expect(await plans.card("BBCA").locator(".plan-card-head small").textContent()).toBe("Bank Central Asia Tbk · Akun Lama");
    const editor = await plans.edit("BBCA");
    expect((await editor.sizing())[1]).toEqual(["Rekomendasi lot", "96 lot"]);
    expect(errors).toEqual([]);
  });
});

describe("a plan's later life", () => {
  test("executed into a plan-locked BUY it is EXECUTED; deleting its trade makes it READY again", async () => {
    const { page, plans, errors } = await plansOn(journalWith(knownPlan(READY_BBCA)));
    const buy = new BuyForm(page, /BBCA/);
    await plans.card("BBCA").getByRole("button", { name: "Eksekusi BUY" }).click();
    await buy.root.waitFor();
    await buy.button("Batal").click();
    await buy.root.waitFor({ state: "detached" });
    expect(await plans.status("BBCA").textContent()).toBe("READY");

    await plans.card("BBCA").getByRole("button", { name: "Eksekusi BUY" }).click();
    expect(await buy.root.locator(".locked-plan-stock b").first().textContent()).toBe("BBCA");
    expect(await buy.field("Kode saham").getAttribute("readonly")).not.toBeNull();
    expect(await buy.field("Jumlah lot *").inputValue()).toBe("96");
    expect(await buy.field("Harga beli *").inputValue()).toBe("1050");
    await screenshot(page, "plans-execute-buy-1280");
    await buy.fillDecision();
    await buy.save();
    await buy.root.waitFor({ state: "detached" });
    expect(await plans.status("BBCA").textContent()).toBe("EXECUTED");
    expect(await plans.actions("BBCA")).toEqual(["Hapus plan BBCA"]);
    await expect
      .poll(async () => {
        const stored = await storedJournal(page);
        const trade = stored.trades[0];
        return { linked: trade !== undefined && stored.tradingPlans[0]?.linkedTradeId === trade.id, plan: trade?.linkedPlanId, lots: trade?.lots };
      })
      .toEqual({ linked: true, plan: "plan-bbca", lots: 96 });

    // The trade is deleted from the Reports table, whose rows carry the journal's actions.
    const reports = new ReportsPage(page);
    await reports.open();
    expect(await reports.codes()).toEqual(["BBCA"]);
    await page.locator(".trade-table").getByRole("button", { name: "Hapus" }).click();
    const confirm = page.getByRole("dialog", { name: "Hapus Trade" });
    await confirm.getByRole("button", { name: "Hapus", exact: true }).click();
    await confirm.waitFor({ state: "detached" });
    expect(await reports.codes()).toEqual([]);
    await plans.open();
    expect(await plans.status("BBCA").textContent()).toBe("READY");
    expect(errors).toEqual([]);
  });

  test("cancelling needs a reason, which is stored trimmed", async () => {
    const { page, plans, errors } = await plansOn(journalWith(knownPlan(READY_BBCA)));
    const prompt = await plans.cancel("BBCA", null);
    expect(await prompt.locator("p").textContent()).toBe("Tuliskan alasan pembatalan plan BBCA.");
    const confirm = prompt.getByRole("button", { name: "Batalkan Plan" });
    expect(await confirm.isDisabled()).toBe(true);
    await prompt.getByLabel("Alasan pembatalan").fill("   ");
    expect(await confirm.isDisabled()).toBe(true);
    expect(await prompt.getByLabel("Alasan pembatalan").getAttribute("placeholder")).toBe("Contoh: setup tidak lagi valid");
    await prompt.getByRole("button", { name: "Batal", exact: true }).click();
    expect(await plans.status("BBCA").textContent()).toBe("READY");

    await plans.cancel("BBCA", "  setup tidak lagi valid  ");
    expect(await plans.status("BBCA").textContent()).toBe("CANCELLED");
    expect(await plans.actions("BBCA")).toEqual(["Hapus plan BBCA"]);
    await expect
      .poll(async () => (await storedJournal(page)).tradingPlans[0])
      .toMatchObject({ status: "CANCELLED", cancellationReason: "setup tidak lagi valid" });
    expect(errors).toEqual([]);
  });

  test("a plan past its expiry shows EXPIRED and may only be cancelled or deleted; one expiring today is not expired", async () => {
    const journal = journalWith(
      knownPlan({ ...READY_BBCA, id: "old", code: "TLKM", expiryDate: day(-1) }),
      knownPlan({ ...READY_BBCA, id: "today", code: "BBCA", status: "DRAFT", expiryDate: day(0) }),
    );
    const { page, plans, errors } = await plansOn(journal);
    expect(await plans.status("TLKM").textContent()).toBe("EXPIRED");
    expect(await plans.status("TLKM").getAttribute("class")).toBe("plan-status expired");
    expect(await plans.actions("TLKM")).toEqual(["Batalkan", "Hapus plan TLKM"]);
    expect(await plans.status("BBCA").textContent()).toBe("DRAFT");

    await plans.card("TLKM").getByRole("button", { name: "Hapus plan TLKM" }).click();
    const confirm = page.getByRole("dialog", { name: "Hapus Trading Plan" });
    expect(await confirm.locator("p").textContent()).toBe("Hapus Trading Plan ini? Trade yang pernah dibuat tetap disimpan sebagai trade biasa.");
    await confirm.getByRole("button", { name: "Batal", exact: true }).click();
    expect(await plans.cards().count()).toBe(2);
    await plans.remove("TLKM");
    expect(await plans.cards().count()).toBe(1);
    await expect.poll(async () => (await storedJournal(page)).tradingPlans.map((plan) => plan.id)).toEqual(["today"]);
    expect(errors).toEqual([]);
  });

  test("the editor by keyboard: Tab reaches the fields in order and the saves", async () => {
    const { page, plans, errors } = await plansOn(journalWith(), { width: 1000, height: 650 });
    await screenshot(page, "plans-empty-1000");
    const editor = await plans.newPlan();
    // The editor takes the focus: its first field, the stock picker.
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute("placeholder"))).toBe("Ketik kode atau nama perusahaan...");
    // Shift+Tab goes back over the close button to the dialog's last button, never behind it, and Tab comes round again.
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Shift+Tab");
    expect(await page.evaluate(() => document.activeElement?.textContent?.trim())).toBe("Tandai Ready");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    await page.keyboard.type("ANTM");
    await page.keyboard.press("Tab");
    expect(await page.evaluate(() => document.activeElement?.closest("label")?.firstChild?.textContent)).toBe("Akun trading");
    await screenshot(page, "plans-editor-1000");
    await editor.markReady();
    await editor.root.locator(".validation-summary").scrollIntoViewIfNeeded();
    await screenshot(page, "plans-editor-ready-messages-1000");
    await editor.root.getByRole("button", { name: "Simpan Draft" }).focus();
    await page.keyboard.press("Enter");
    await editor.root.waitFor({ state: "detached" });
    expect(await plans.status("ANTM").textContent()).toBe("DRAFT");
    // Focus is back on the button that opened the editor.
    expect(await page.evaluate(() => document.activeElement?.textContent?.trim())).toBe("Plan Baru");
    await screenshot(page, "plans-list-1000");
    expect(errors).toEqual([]);
  });
});
