// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { REPORT_TRADES } from "../logic/__fixtures__/reportTrades";
import { STOCK_MASTER_TEMPLATE_CSV } from "../logic/stockMaster";
import { buildTradeCsvText } from "../logic/tradeCsv";
import { downloadBlob, downloadStockMasterTemplate, downloadText, exportTradeReportPdf, exportTradesCsv } from "./download";

interface Clicked {
  href: string;
  download: string;
  rel: string;
  display: string;
  attached: boolean;
}

describe("downloads", () => {
  let clicks: Clicked[];
  let blobs: Map<string, Blob>;
  let revoked: string[];

  beforeEach(() => {
    vi.useFakeTimers();
    clicks = [];
    blobs = new Map();
    revoked = [];
    vi.spyOn(URL, "createObjectURL").mockImplementation((blob) => {
      const url = `blob:test/${blobs.size}`;
      blobs.set(url, blob as Blob);
      return url;
    });
    vi.spyOn(URL, "revokeObjectURL").mockImplementation((url) => void revoked.push(url));
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      clicks.push({
        href: this.getAttribute("href") ?? "",
        download: this.download,
        rel: this.rel,
        display: this.style.display,
        attached: document.body.contains(this),
      });
    });
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it("clicks a hidden link to the content, removes it and revokes the URL after 1000 ms", () => {
    downloadBlob(new Blob(["x"], { type: "application/json" }), "journal.json");
    expect(clicks).toEqual([{ href: "blob:test/0", download: "journal.json", rel: "noopener", display: "none", attached: true }]);
    expect(document.querySelectorAll("a")).toHaveLength(0);
    vi.advanceTimersByTime(999);
    expect(revoked).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(revoked).toEqual(["blob:test/0"]);
  });

  it("encodes text as UTF-8 with the given type", async () => {
    downloadText("\uFEFFRp 1.000 · é", "text/csv;charset=utf-8", "a.csv");
    const blob = blobs.get("blob:test/0")!;
    expect(blob.type).toBe("text/csv;charset=utf-8");
    const bytes = new Uint8Array(await blob.arrayBuffer());
    expect(bytes).toEqual(new TextEncoder().encode("\uFEFFRp 1.000 · é"));
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
  });

  it("offers the stock-master template with a byte-order mark and no final line end", async () => {
    downloadStockMasterTemplate();
    expect(clicks[0]!.download).toBe("corvinalis-stock-master-template.csv");
    const blob = blobs.get(clicks[0]!.href)!;
    expect(blob.type).toBe("text/csv;charset=utf-8");
    const text = new TextDecoder("utf-8", { ignoreBOM: true }).decode(await blob.arrayBuffer());
    expect(text).toBe("\uFEFF" + STOCK_MASTER_TEMPLATE_CSV);
  });

  it("offers the trade CSV as built, named by today's date", async () => {
    vi.setSystemTime(new Date("2026-12-18T17:30:00.000Z"));
    exportTradesCsv(REPORT_TRADES);
    expect(clicks[0]!.download).toBe("corvinalis-trades-2026-12-18.csv");
    const blob = blobs.get(clicks[0]!.href)!;
    expect(blob.type).toBe("text/csv;charset=utf-8");
    expect(new TextDecoder("utf-8", { ignoreBOM: true }).decode(await blob.arrayBuffer())).toBe(buildTradeCsvText(REPORT_TRADES));
  });

  it("loads the PDF writer on the first report and offers a PDF file", async () => {
    vi.setSystemTime(new Date("2026-12-18T17:30:00.000Z"));
    await exportTradeReportPdf(REPORT_TRADES, 3_000_000);
    expect(clicks[0]!.download).toBe("corvinalis-report-2026-12-18.pdf");
    const blob = blobs.get(clicks[0]!.href)!;
    expect(blob.type).toBe("application/pdf");
    expect(new TextDecoder().decode((await blob.arrayBuffer()).slice(0, 5))).toBe("%PDF-");
  });
});
