// The Discipline page in the browser preview: personal rules written, scoped,
// switched and deleted; system disciplines set; every edit stored at once.
import { expect, test } from "vitest";
import { DisciplinePage } from "../support/disciplinePage";
import { screenshot } from "../support/gatePage";
import { knownJournal, storedJournal, type PreviewTab } from "../support/previewProfile";
import { previewSession } from "../support/previewSession";

const session = previewSession();

async function open(journal = knownJournal(), viewport?: { width: number; height: number }) {
  const tab = await session.preview(journal, viewport);
  const discipline = new DisciplinePage(tab.page);
  await discipline.open();
  return { ...tab, discipline };
}

const rules = async (tab: PreviewTab) => (await storedJournal(tab.page)).rules;

test("a rule is added, written, scoped to a style and to a stock, switched off and deleted after its confirmation", async () => {
  const tab = await open();
  const { page, discipline } = tab;
  expect(await discipline.numbers()).toEqual(["01", "02", "03", "04", "05"]);
  expect(await discipline.tab("My Rules").getAttribute("class")).toBe("active");

  await discipline.addRule();
  expect(await discipline.numbers()).toEqual(["01", "02", "03", "04", "05", "06"]);
  await expect.poll(async () => (await rules(tab)).at(-1)).toMatchObject({
    title: "Rule baru", description: "Jelaskan aturan trading Anda.", sortOrder: 5, enabled: true,
    scope: "GLOBAL", scopeId: null, scopeLabel: "Aturan Umum",
  });

  await discipline.writeRule("06", "Tunggu konfirmasi volume", "Masuk hanya jika volume di atas rata-rata 20 hari.");
  await discipline.scope("06", "Per Gaya Trading");
  const firstStyle = await discipline.styleSelect("06").locator("option").first().textContent();
  await expect.poll(async () => (await rules(tab)).at(-1)).toMatchObject({
    title: "Tunggu konfirmasi volume", scope: "STYLE", scopeLabel: firstStyle,
  });
  const styleOptions = await discipline.styleSelect("06").locator("option").allTextContents();
  await discipline.styleSelect("06").selectOption({ label: styleOptions[1]! });
  await expect.poll(async () => (await rules(tab)).at(-1)?.scopeLabel).toBe(styleOptions[1]);

  await discipline.scope("06", "Per Saham");
  await discipline.stockField("06").pressSequentially("bbca");
  expect(await discipline.stockField("06").inputValue()).toBe("BBCA");
  await expect.poll(async () => (await rules(tab)).at(-1)).toMatchObject({ scope: "STOCK", scopeId: "BBCA", scopeLabel: "BBCA" });

  await discipline.ruleSwitch("06").press("Space");
  await expect.poll(async () => (await rules(tab)).at(-1)?.enabled).toBe(false);
  await screenshot(page, "discipline-rules-1280");

  // Deleting asks first; "Batal" keeps the rule and its text.
  await discipline.deleteRule("06");
  const dialog = page.getByRole("dialog", { name: "Hapus My Rule" });
  expect(await dialog.locator("p").textContent()).toBe(
    'Hapus rule "Tunggu konfirmasi volume"? Teks rule ini akan hilang dan tidak dapat dikembalikan.',
  );
  expect(await dialog.getAttribute("class")).toContain("danger");
  await screenshot(page, "discipline-delete-confirm");
  await dialog.getByRole("button", { name: "Batal" }).click();
  expect(await discipline.titles()).toContain("Tunggu konfirmasi volume");

  await discipline.deleteRule("02");
  await page.getByRole("dialog", { name: "Hapus My Rule" }).getByRole("button", { name: "Hapus" }).click();
  expect(await discipline.numbers()).toEqual(["01", "02", "03", "04", "05"]);
  await expect.poll(async () => (await rules(tab)).map((rule) => rule.title)).toEqual([
    "Berpikir sebelum klik BUY", "Jujur saat exit", "Evaluasi setelah posisi selesai", "Tidak revenge trading", "Tunggu konfirmasi volume",
  ]);

  // A new rule after a deletion may share a sortOrder; rows keep the stored order and number by position.
  await discipline.addRule();
  await expect.poll(async () => (await rules(tab)).map((rule) => rule.sortOrder)).toEqual([0, 2, 3, 4, 5, 5]);
  expect(await discipline.numbers()).toEqual(["01", "02", "03", "04", "05", "06"]);
  expect(tab.errors).toEqual([]);
});

test("every rule deleted leaves an empty list, which is stored as such", async () => {
  const tab = await open();
  const { page, discipline } = tab;
  for (let left = 5; left > 0; left--) {
    await discipline.deleteRule("01");
    await page.getByRole("dialog", { name: "Hapus My Rule" }).getByRole("button", { name: "Hapus" }).click();
    await expect.poll(() => discipline.rows().count()).toBe(left - 1);
  }
  await expect.poll(async () => rules(tab)).toEqual([]);
});

test("the hundredth rule is numbered 100", async () => {
  const many = knownJournal().rules[0]!;
  const journal = knownJournal({ rules: Array.from({ length: 100 }, (_, i) => ({ ...many, id: `r${i}`, sortOrder: i })) });
  const { discipline } = await open(journal);
  const numbers = await discipline.numbers();
  expect([numbers[8], numbers[9], numbers[99]]).toEqual(["09", "10", "100"]);
});

test("system disciplines: parameters by unit, the disabled BLOCK mode, the switch; the tab returns to My Rules on each visit", async () => {
  const tab = await open();
  const { page, discipline } = tab;
  await discipline.tab("Disiplin Sistem").click();
  expect(await page.locator(".system-discipline-card b").allTextContents()).toEqual([
    "Wajib punya stop loss", "Maksimal risiko per trade", "Maksimal posisi aktif",
    "Minimal rasio risiko/imbal hasil TP1", "Peringatan BUY tanpa Trading Plan", "Maksimal modal di posisi terbuka",
  ]);
  // The boolean disciplines have no parameter.
  expect(await discipline.disciplineCard("Wajib punya stop loss").getByLabel("Parameter").count()).toBe(0);
  expect(await discipline.disciplineCard("Peringatan BUY tanpa Trading Plan").getByLabel("Parameter").count()).toBe(0);
  expect(await discipline.parameter("Minimal rasio risiko/imbal hasil TP1").getAttribute("step")).toBe("0.1");
  expect(await discipline.parameter("Maksimal posisi aktif").getAttribute("step")).toBe("1");

  const risk = discipline.parameter("Maksimal risiko per trade");
  await risk.fill("");
  await expect.poll(async () => (await storedJournal(page)).systemDisciplines[1]?.value).toBe(0);
  await risk.fill("3");
  const ratio = discipline.parameter("Minimal rasio risiko/imbal hasil TP1");
  await ratio.selectText();
  await ratio.pressSequentially("2.5");
  await expect.poll(async () => (await storedJournal(page)).systemDisciplines.map((d) => d.value)).toEqual([null, 3, 5, 2.5, null, 70]);

  const mode = discipline.mode("Maksimal posisi aktif");
  expect(await mode.locator("option").allTextContents()).toEqual(["Peringatan", "Blokir nanti"]);
  expect(await mode.locator('option[value="BLOCK"]').isDisabled()).toBe(true);

  await discipline.toggle(discipline.disciplineSwitch("Wajib punya stop loss"));
  await expect.poll(async () => (await storedJournal(page)).systemDisciplines[0]?.enabled).toBe(false);
  await screenshot(page, "discipline-system-1280");

  await page.locator("aside").getByRole("button", { name: "Bantuan", exact: true }).click();
  await discipline.open();
  expect(await discipline.tab("My Rules").getAttribute("class")).toBe("active");
  expect(tab.errors).toEqual([]);
});

test("a stored BLOCK discipline shows its disabled mode until Peringatan is chosen", async () => {
  const base = knownJournal();
  const journal = knownJournal({
    systemDisciplines: base.systemDisciplines.map((d, i) => (i === 2 ? { ...d, severity: "BLOCK" as const } : d)),
  });
  const tab = await open(journal, { width: 1000, height: 650 });
  const { page, discipline } = tab;
  await screenshot(page, "discipline-rules-1000");
  await discipline.tab("Disiplin Sistem").click();
  const mode = discipline.mode("Maksimal posisi aktif");
  expect(await mode.inputValue()).toBe("BLOCK");
  await mode.selectOption("WARNING");
  await expect.poll(async () => (await storedJournal(page)).systemDisciplines[2]?.severity).toBe("WARNING");
  await screenshot(page, "discipline-system-1000");
});
