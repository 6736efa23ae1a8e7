// Exports and imports that run on a click: the trade CSV (goal: under 300 ms at
// 10,000 trades), the PDF report, and a 100,000-row stock-master file (goal:
// well under a second).

import { bench, describe } from "vitest";
import { buildTradeReportPdf } from "../logic/pdfReport";
import { importStockMaster } from "../logic/stockMaster";
import { buildTradeCsvText } from "../logic/tradeCsv";
import { seededRandom, syntheticJournal } from "./syntheticJournal";

const small = syntheticJournal({ trades: 1_000 });
const large = syntheticJournal({ trades: 10_000 });

describe("trade CSV export", () => {
  bench("1,000 trades", () => {
    buildTradeCsvText(small.trades);
  });
  bench("10,000 trades", () => {
    buildTradeCsvText(large.trades);
  });
});

describe("PDF trading report", () => {
  bench(
    "1,000 trades, built and serialised",
    () => {
      buildTradeReportPdf(small.trades, small.settings.initialCapital).output("arraybuffer");
    },
    { iterations: 10 },
  );
});

/** A stock-master file as a broker export might look: quoted names with commas and quotes, CRLF. */
function stockMasterFile(rows: number): string {
  const random = seededRandom(42);
  const statuses = ["SYARIAH", "NON_SYARIAH", "UNKNOWN"];
  const lines = ["\uFEFFcode,company,syariah_status,des_period,sector,jii,jii70,issi"];
  for (let i = 0; i < rows; i++) {
    const status = statuses[Math.floor(random() * 3)];
    const flag = () => (random() < 0.3 ? "TRUE" : "FALSE");
    lines.push(
      `K${i.toString(36).toUpperCase()},"PT Saham ""${i}"", Tbk",${status},DES-2026-${i % 2 ? "I" : "II"},Sektor ${i % 11},${flag()},${flag()},${flag()}`,
    );
  }
  return lines.join("\r\n");
}

const master = stockMasterFile(100_000);

describe("stock-master import", () => {
  bench(
    "100,000 rows",
    () => {
      const outcome = importStockMaster(master, "saham.csv", "2026-12-19T00:00:00.000Z");
      if (!outcome.ok || outcome.result.entries.length !== 100_000) throw new Error("import lost rows");
    },
    { iterations: 10 },
  );
});
