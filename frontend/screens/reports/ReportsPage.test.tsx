// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { DEFAULT_REPORT_FILTER, createEmptyJournal } from "../../logic/catalogues";
import { AppDialogProvider } from "../dialog/AppDialogProvider";
import { ReportsPage } from "./ReportsPage";

afterEach(cleanup);

const JOURNAL = createEmptyJournal("2026-01-02T03:04:05.000Z");

function renderPage(exportPdf: () => Promise<void>) {
  const exportCsv = vi.fn();
  render(
    <AppDialogProvider>
      <ReportsPage
        filter={DEFAULT_REPORT_FILTER}
        onFilterChange={vi.fn()}
        trades={[]}
        styles={JOURNAL.tradingStyles}
        setups={JOURNAL.tradeSetups}
        initialCapital={3_000_000}
        exportCsv={exportCsv}
        exportPdf={vi.fn(exportPdf)}
        onEdit={vi.fn()}
        onCloseTrade={vi.fn()}
        onHistory={vi.fn()}
        onEvaluate={vi.fn()}
        onDelete={vi.fn()}
      />
    </AppDialogProvider>,
  );
  return { exportCsv };
}

const pdfButton = () => document.querySelectorAll<HTMLButtonElement>(".button-row button")[1]!;

describe("the PDF button", () => {
  it("shows that it is busy while the report is made and takes no second press", async () => {
    let finish = () => {};
    const made = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    renderPage(made);
    fireEvent.click(pdfButton());
    fireEvent.click(pdfButton());
    expect(pdfButton().disabled).toBe(true);
    expect(pdfButton().textContent).toBe(" Membuat PDF...");
    expect(pdfButton().getAttribute("aria-busy")).toBe("true");
    await vi.waitFor(() => expect(made).toHaveBeenCalledTimes(1));
    await act(async () => finish());
    expect(pdfButton().disabled).toBe(false);
    expect(pdfButton().textContent).toBe(" PDF");
    fireEvent.click(pdfButton());
    await vi.waitFor(() => expect(made).toHaveBeenCalledTimes(2));
  });

  it("says so when the report cannot be made, and can be pressed again", async () => {
    renderPage(() => Promise.reject(new Error("chunk gagal dimuat")));
    fireEvent.click(pdfButton());
    expect(await screen.findByText("Laporan PDF tidak dapat dibuat: chunk gagal dimuat")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Tutup" }));
    await vi.waitFor(() => expect(pdfButton().disabled).toBe(false));
  });
});

it("the CSV exports the selection as it stands, even when empty", () => {
  const { exportCsv } = renderPage(() => Promise.resolve());
  fireEvent.click(document.querySelectorAll<HTMLButtonElement>(".button-row button")[0]!);
  expect(exportCsv).toHaveBeenCalledWith([]);
});
