// Hands a file to the web view's download mechanism, and the exports that
// offer what logic builds. The page never learns whether or where the file
// was saved, so nothing is reported back.
import { STOCK_MASTER_TEMPLATE_FILE_NAME, STOCK_MASTER_TEMPLATE_TYPE, stockMasterTemplateText } from "../logic/stockMaster";
import { buildTradeCsvText, TRADE_CSV_TYPE, tradeCsvFileName } from "../logic/tradeCsv";
import type { Trade } from "../logic/types";

const REVOKE_DELAY_MS = 1000;

export function downloadText(text: string, type: string, fileName: string): void {
  // A Blob built from a string holds it encoded as UTF-8.
  downloadBlob(new Blob([text], { type }), fileName);
}

export function downloadBlob(content: Blob, fileName: string): void {
  const url = URL.createObjectURL(content);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.rel = "noopener";
  link.style.display = "none";
  document.body.appendChild(link);
  try {
    link.click();
  } finally {
    link.remove();
    // The web view reads the URL after the click returns; revoke it later.
    setTimeout(() => URL.revokeObjectURL(url), REVOKE_DELAY_MS);
  }
}

export function exportTradesCsv(trades: readonly Trade[]): void {
  downloadText(buildTradeCsvText(trades), TRADE_CSV_TYPE, tradeCsvFileName());
}

export function downloadStockMasterTemplate(): void {
  downloadText(stockMasterTemplateText(), STOCK_MASTER_TEMPLATE_TYPE, STOCK_MASTER_TEMPLATE_FILE_NAME);
}

/** The PDF writer is loaded on the first export, so it stays out of the start-up bundle. */
export async function exportTradeReportPdf(trades: readonly Trade[], initialCapital: number): Promise<void> {
  const { buildTradeReportPdf, tradeReportFileName } = await import("../logic/pdfReport");
  downloadBlob(buildTradeReportPdf(trades, initialCapital).output("blob"), tradeReportFileName());
}
