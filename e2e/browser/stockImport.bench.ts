// Figures of the stock-master import in the browser preview (not a test): from
// choosing a CSV file in the picker to its preview on screen, for files of
// 1,000, 10,000 and 100,000 rows. The page's own figure runs from the file
// input's change (the picker closed on a file) to the first frame painted with
// the preview; the whole figure adds the test driver's transfer of the file
// into the browser. Run by scripts/bench-shell.sh.
import { bench, describe } from "vitest";
import { launchChromium } from "../support/browser";
import { knownJournal, openPreview } from "../support/previewProfile";
import { SettingsPage } from "../support/settingsPage";
import { startStaticServer } from "../support/staticServer";

const median = (values: number[]): number => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? Number.NaN;

/** Rows as a sharia list export has them: quoted company names, a sector, the three flags. */
function stockCsv(rows: number): Buffer {
  const lines = ["code,company,syariah_status,des_period,sector,jii,jii70,issi"];
  const statuses = ["SYARIAH", "NON_SYARIAH", "UNKNOWN"];
  for (let i = 0; i < rows; i++) {
    const status = statuses[i % 3]!;
    const code = `S${String(i).padStart(6, "0")}`;
    lines.push(`${code},"PT Emiten Nomor ${i}, Tbk",${status},${status === "SYARIAH" ? "DES-2026-I" : ""},Financials,${i % 2 ? "TRUE" : "FALSE"},FALSE,YA`);
  }
  return Buffer.from("\uFEFF" + lines.join("\r\n"), "utf8");
}

describe("stock-master import", () => {
  bench(
    "figures",
    async () => {
      const server = await startStaticServer();
      const browser = await launchChromium();
      const figures: string[] = [];
      try {
        const tab = await openPreview(browser, server.url, knownJournal());
        const settings = new SettingsPage(tab.page);
        await settings.open();
        for (const rows of [1_000, 10_000, 100_000]) {
          const file = { name: `master-${rows}.csv`, mimeType: "text/csv", buffer: stockCsv(rows) };
          const valid = rows.toLocaleString("id-ID");
          const times: number[] = [];
          const inPage: number[] = [];
          for (let run = 0; run < 5; run++) {
            await tab.page.getByRole("button", { name: "Batal", exact: true }).click().catch(() => undefined);
            const chooser = tab.page.waitForEvent("filechooser");
            await tab.page.getByRole("button", { name: "Impor CSV" }).click();
            const picker = await chooser;
            const painted = tab.page.evaluate(
              (expected) =>
                new Promise<number>((resolve) => {
                  let chosen = 0;
                  document.addEventListener("change", () => (chosen = performance.now()), { capture: true, once: true });
                  const observer = new MutationObserver(() => {
                    const shown = document.querySelector(".import-preview .stock-master-summary b")?.textContent;
                    if (chosen === 0 || shown !== expected) return;
                    observer.disconnect();
                    requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - chosen)));
                  });
                  observer.observe(document.body, { childList: true, subtree: true, characterData: true });
                }),
              valid,
            );
            const started = performance.now();
            await picker.setFiles(file);
            inPage.push(await painted);
            times.push(performance.now() - started);
          }
          figures.push(
            `${valid} rows (${(file.buffer.length / 1e6).toFixed(1)} MB): chosen to preview painted, median ${median(inPage).toFixed(0)} ms ` +
              `(each: ${inPage.map((t) => t.toFixed(0)).join(", ")} ms); with the driver's file transfer ${median(times).toFixed(0)} ms`,
          );
        }
        await tab.context.close();
      } finally {
        await browser.close();
        await server.close();
      }
      console.log("\nStock-master file chosen to preview on screen (browser preview, Chromium):");
      for (const line of figures) console.log(`  ${line}`);
    },
    { iterations: 1, time: 0, warmupIterations: 0, warmupTime: 0 },
  );
});
