// PDF trading report on A4: summary boxes and the trade table, the partial-sell
// histories, the emotion analysis, and a numbered footer on every page.
// Positions in millimetres from the top-left corner, font sizes in points.

import { jsPDF } from "jspdf";
import {
  buildEmotionInsight,
  computeEmotionPerformance,
  sampleQualityLabel,
  winRateTone,
  type EmotionPerformance,
  type EmotionPhase,
  type Tone,
} from "./emotions";
import { formatDate, formatNumber, formatRupiah, formatSignedPercent } from "./format";
import { todayIsoDate } from "./ids";
import { computePortfolioSummary } from "./portfolio";
import {
  executionNetPnl,
  remainingLotsOf,
  totalSellFees,
  tradeGrossPnl,
  tradeNetPnl,
  tradeReturnPct,
} from "./trade";
import type { SellExecution, Trade } from "./types";
import { textOr, upperCase } from "./values";

type Rgb = readonly [number, number, number];
type Align = "left" | "right";

const W = 210;
const H = 297;
const LEFT = 14;
const RIGHT = W - 14;
const INNER_WIDTH = W - 28;
const SEP = " \u00B7 ";
const TITLE = "Corvinalis - Laporan Trading";

const TONES: Record<Tone, { fill: Rgb; text: Rgb }> = {
  neutral: { fill: [245, 247, 249], text: [80, 90, 100] },
  red: { fill: [255, 239, 240], text: [190, 45, 45] },
  amber: { fill: [255, 248, 225], text: [154, 105, 0] },
  green: { fill: [235, 248, 239], text: [26, 127, 55] },
  blue: { fill: [235, 244, 255], text: [38, 105, 175] },
};
const TITLE_COLOR: Rgb = [25, 33, 41];
const WHITE: Rgb = [255, 255, 255];

interface Column {
  label: string;
  x: number;
  align: Align;
}

const TRADE_COLUMNS: readonly [Column, Column, Column, Column, Column] = [
  { label: "Tanggal", x: 14, align: "left" },
  { label: "Kode", x: 48, align: "left" },
  { label: "Status", x: 78, align: "left" },
  { label: "Net P&L", x: 145, align: "right" },
  { label: "Return", x: 196, align: "right" },
];
// The averages stand at 145 and 172: further right, a return ran into the
// sample label "Sampel terbatas", which is 19 mm wide at 7.5 pt.
const EMOTION_COLUMNS: readonly [Column, Column, Column, Column, Column, Column] = [
  { label: "Emosi", x: 14, align: "left" },
  { label: "Trade", x: 80, align: "right" },
  { label: "Win Rate", x: 108, align: "right" },
  { label: "Rata-rata P&L", x: 145, align: "right" },
  { label: "Rata-rata Return", x: 172, align: "right" },
  { label: "Sampel", x: 196, align: "right" },
];

export function tradeReportFileName(): string {
  return `corvinalis-report-${todayIsoDate()}.pdf`;
}

/** A percentage with one decimal and a dot as decimal mark, as the report writes win rates. */
export function dotPercent(value: number): string {
  // formatNumber rounds the journal's way; only the marks differ (win rates stay below 1.000).
  return formatNumber(value, 1).replace(/\./g, "").replace(",", ".") + "%";
}

/** Today in the user's own time zone, as the "id-ID" long date style writes it. */
function localLongDate(now: Date): string {
  // Made per report: the zone is read when the formatter is created.
  return new Intl.DateTimeFormat("id-ID", { dateStyle: "long" }).format(now);
}

function executionsOf(trade: Trade): readonly SellExecution[] {
  return Array.isArray(trade.sellExecutions) ? trade.sellExecutions : [];
}

/** Drawing helpers bound to one document, so the page code reads like the layout. */
class Painter {
  constructor(readonly doc: jsPDF) {
    doc.setLineWidth(0.2);
  }

  font(style: "normal" | "bold", size: number, color: Rgb): this {
    this.doc.setFont("helvetica", style);
    this.doc.setFontSize(size);
    this.doc.setTextColor(color[0], color[1], color[2]);
    return this;
  }

  text(value: string | string[], x: number, y: number, align: Align = "left"): this {
    this.doc.text(value, x, y, align === "right" ? { align } : undefined);
    return this;
  }

  fill(x: number, y: number, w: number, h: number, color: Rgb, radius = 0): this {
    this.doc.setFillColor(color[0], color[1], color[2]);
    if (radius > 0) this.doc.roundedRect(x, y, w, h, radius, radius, "F");
    else this.doc.rect(x, y, w, h, "F");
    return this;
  }

  rule(y: number, color: Rgb): this {
    this.doc.setDrawColor(color[0], color[1], color[2]);
    this.doc.line(LEFT, y, RIGHT, y);
    return this;
  }
}

function gainColor(value: number): Rgb {
  return value >= 0 ? TONES.green.text : TONES.red.text;
}

export function buildTradeReportPdf(trades: readonly Trade[], initialCapital: number): jsPDF {
  const doc = new jsPDF({ orientation: "portrait", unit: "mm", format: "a4" });
  const p = new Painter(doc);
  drawSummaryPage(p, trades, initialCapital);
  drawPartialSells(p, trades);
  drawEmotionPage(p, trades);
  drawFooters(p);
  return doc;
}

function drawSummaryPage(p: Painter, trades: readonly Trade[], initialCapital: number): void {
  const summary = computePortfolioSummary(trades, initialCapital);
  const closedCount = summary.closed.length;

  p.font("bold", 20, TITLE_COLOR).text(TITLE, 14, 20);
  p.font("normal", 10, [85, 96, 108]).text("Dibuat: " + localLongDate(new Date()), 14, 28);

  const boxes: { label: string; value: string; tone: Tone }[] = [
    {
      label: "Total P&L",
      value: formatRupiah(summary.totalPnl),
      tone: closedCount === 0 ? "neutral" : summary.totalPnl >= 0 ? "green" : "red",
    },
    { label: "Win Rate", value: dotPercent(summary.winRate), tone: winRateTone(summary.winRate, closedCount) },
    { label: "Trade Selesai", value: String(closedCount), tone: "blue" },
  ];
  boxes.forEach((box, i) => {
    const x = 14 + 62 * i;
    const tone = TONES[box.tone];
    p.fill(x, 34, 56, 19, tone.fill, 2);
    p.font("normal", 7, [100, 110, 120]).text(upperCase(box.label), x + 4, 41);
    p.font("bold", 10, tone.text).text(box.value, x + 4, 49);
  });

  drawTradeTableHeader(p, 65);
  if (trades.length === 0) {
    p.font("normal", 9, [110, 120, 130]).text("Tidak ada trade untuk filter laporan ini.", 14, 77);
    return;
  }

  let y = 72;
  trades.forEach((trade, k) => {
    if (y > H - 20) {
      p.doc.addPage();
      p.font("bold", 11, TITLE_COLOR).text(TITLE, 14, 17);
      drawTradeTableHeader(p, 29);
      y = 36;
    }
    // Stripes alternate over the whole list, across pages.
    if (k % 2 === 1) p.fill(14, y - 5, INNER_WIDTH, 9, [249, 250, 251]);
    drawTradeRow(p, trade, y);
    p.rule(y + 4, [226, 230, 234]);
    y += 9;
  });
}

function drawTradeTableHeader(p: Painter, baseline: number): void {
  p.fill(14, baseline - 6, INNER_WIDTH, 10, [27, 40, 52]);
  p.font("bold", 8, WHITE);
  for (const column of TRADE_COLUMNS) p.text(column.label, column.x, baseline, column.align);
  p.doc.setTextColor(TITLE_COLOR[0], TITLE_COLOR[1], TITLE_COLOR[2]);
}

function drawTradeRow(p: Painter, trade: Trade, y: number): void {
  const [date, code, status, pnl, ret] = TRADE_COLUMNS;
  const sold = executionsOf(trade).length > 0;
  const net = sold ? tradeNetPnl(trade) : 0;
  const body: Rgb = [50, 60, 70];
  p.font("normal", 8.5, body).text(formatDate(trade.sellDate || trade.buyDate), date.x, y);
  p.font("bold", 8.5, body).text(textOr(trade.code, ""), code.x, y);
  p.font("normal", 8.5, body).text(textOr(trade.status, ""), status.x, y);
  p.font("normal", 8.5, gainColor(net));
  p.text(sold ? formatRupiah(net) : "-", pnl.x, y, pnl.align);
  p.text(sold ? formatSignedPercent(tradeReturnPct(trade)) : "-", ret.x, y, ret.align);
}

function drawPartialSells(p: Painter, trades: readonly Trade[]): void {
  const partial = trades.filter((trade) => executionsOf(trade).length > 1);
  if (partial.length === 0) return;

  p.doc.addPage();
  p.font("bold", 17, TITLE_COLOR).text("Riwayat Partial Sell", 14, 20);
  let y = 31;
  for (const trade of partial) {
    if (y > H - 35) {
      p.doc.addPage();
      y = 20;
    }
    const heading = [textOr(trade.code, ""), `${trade.lots} lot awal`, `${remainingLotsOf(trade)} lot tersisa`];
    p.font("bold", 10, TITLE_COLOR).text(heading.join(SEP), 14, y);
    y += 6;
    const figures = [
      `Gross ${formatRupiah(tradeGrossPnl(trade))}`,
      `Fee BUY ${formatRupiah(trade.buyFeeAmount)}`,
      `Fee SELL ${formatRupiah(totalSellFees(trade))}`,
      `Net posisi ${formatRupiah(tradeNetPnl(trade))}`,
    ];
    p.font("normal", 7.5, [85, 95, 105]).text(figures.join(SEP), 14, y);
    y += 7;
    executionsOf(trade).forEach((execution, index) => {
      if (y > H - 15) {
        p.doc.addPage();
        y = 20;
      }
      const line = [
        `SELL #${index + 1}`,
        formatDate(execution.sellDate),
        `${execution.lots} lot @ ${formatRupiah(execution.sellPrice)}`,
      ];
      p.font("normal", 8, [65, 75, 85]).text(line.join(SEP), 18, y);
      const net = executionNetPnl(trade, execution);
      p.font("normal", 8, gainColor(net)).text(formatRupiah(net), W - 14, y, "right");
      y += 6;
    });
    y += 4;
  }
}

function drawEmotionPage(p: Painter, trades: readonly Trade[]): void {
  if (!trades.some((trade) => trade.status === "CLOSED" || executionsOf(trade).length > 0)) return;

  p.doc.addPage();
  p.font("bold", 17, TITLE_COLOR).text("Analisis Kesadaran Emosi", 14, 20);
  p.font("normal", 8, [90, 100, 110]).text(
    "Analisis statistik lokal berdasarkan trade closed pada filter laporan ini.",
    14,
    27,
  );

  const phases: { phase: EmotionPhase; x: number }[] = [
    { phase: "BUY", x: 14 },
    { phase: "SELL", x: 106 },
  ];
  for (const { phase, x } of phases) {
    const insight = buildEmotionInsight(trades, phase);
    const tone = TONES[insight.performance?.tone ?? "neutral"];
    p.fill(x, 34, 86, 28, tone.fill, 2);
    const emotion = insight.performance?.emotion ?? "BELUM CUKUP DATA";
    p.font("bold", 8, tone.text).text(`EMOSI ${phase}: ${emotion}`, x + 4, 41);
    p.font("normal", 7, [70, 80, 90]);
    p.doc.setLineHeightFactor(1.15);
    p.text(p.doc.splitTextToSize(insight.message, 78) as string[], x + 4, 47);
  }

  const end = drawEmotionTable(p, computeEmotionPerformance(trades, "BUY"), "BUY", 75);
  drawEmotionTable(p, computeEmotionPerformance(trades, "SELL"), "SELL", end + 8);
}

/** Draws one phase's table from y and answers where it ends. */
function drawEmotionTable(p: Painter, rows: readonly EmotionPerformance[], phase: EmotionPhase, y: number): number {
  p.font("bold", 10, TITLE_COLOR).text(`Performa Emosi ${phase}`, 14, y);
  p.fill(14, y + 3, INNER_WIDTH, 10, [27, 48, 38]);
  p.font("bold", 7, WHITE);
  for (const column of EMOTION_COLUMNS) p.text(column.label, column.x, y + 9, column.align);

  const [emotion, count, winRate, avgPnl, avgReturn, sample] = EMOTION_COLUMNS;
  let baseline = y + 17;
  rows.forEach((row, i) => {
    baseline = y + 17 + 8 * i;
    if (i % 2 === 1) p.fill(14, baseline - 5, INNER_WIDTH, 8, [247, 250, 248]);
    const toneText = TONES[row.tone].text;
    const empty = row.count === 0;
    p.font("bold", 7.5, toneText).text(row.emotion, emotion.x, baseline);
    p.font("normal", 7.5, [55, 65, 75]).text(String(row.count), count.x, baseline, count.align);
    p.font("normal", 7.5, toneText).text(empty ? "-" : dotPercent(row.winRate), winRate.x, baseline, winRate.align);
    p.font("normal", 7.5, gainColor(row.averagePnl));
    p.text(empty ? "-" : formatRupiah(row.averagePnl), avgPnl.x, baseline, avgPnl.align);
    p.text(empty ? "-" : formatSignedPercent(row.averageReturn), avgReturn.x, baseline, avgReturn.align);
    p.font("normal", 7.5, [90, 100, 110]).text(sampleQualityLabel(row.sampleQuality), sample.x, baseline, sample.align);
    p.rule(baseline + 3, [226, 232, 228]);
  });
  return baseline + 8;
}

function drawFooters(p: Painter): void {
  const pages = p.doc.getNumberOfPages();
  for (let i = 1; i <= pages; i++) {
    p.doc.setPage(i);
    p.font("normal", 7, [125, 135, 145]).text(`Corvinalis${SEP}Halaman ${i} dari ${pages}`, W - 14, H - 8, "right");
  }
}
