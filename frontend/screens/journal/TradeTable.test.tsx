// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { closedTrade, execution, trade } from "../../logic/testFixtures";
import type { Trade } from "../../logic/types";
import { TradeTable } from "./TradeTable";

afterEach(cleanup);

function actions() {
  return { onEdit: vi.fn(), onCloseTrade: vi.fn(), onHistory: vi.fn(), onEvaluate: vi.fn(), onDelete: vi.fn() };
}

function renderTable(trades: Trade[]) {
  const callbacks = actions();
  const view = render(<TradeTable trades={trades} {...callbacks} />);
  return { ...view, callbacks };
}

function rowOf(code: string): HTMLElement {
  const row = screen.getByText(code).closest("tr");
  if (row === null) throw new Error(`no row for ${code}`);
  return row;
}

const actionLabels = (row: HTMLElement) =>
  [...row.querySelectorAll(".row-actions button")].map((button) => button.textContent?.trim() || button.getAttribute("title"));

const partial = trade({ id: "p", code: "TLKM", lots: 3, sellExecutions: [execution({ lots: 1, sellPrice: 1200, sellFeeAmount: 0 })] });
const closed = closedTrade(900, { id: "c", code: "ASII", lots: 2, lessons: "" }, { sellFeeAmount: 0 });
const twoSells = trade({
  id: "two",
  code: "BMRI",
  lots: 2,
  setupValid: "YES",
  followedPlan: "YES",
  mistakes: ["Tidak ada kesalahan"],
  lessons: "Sabar",
  sellExecutions: [execution({ id: "a", lots: 1, sellPrice: 1100 }), execution({ id: "b", lots: 1, sellPrice: 1300, sellDate: "2026-02-03" })],
});

describe("TradeTable", () => {
  it("with no trades shows only the empty block", () => {
    const { container } = renderTable([]);
    expect(screen.getByRole("heading", { name: "Belum ada trade" })).toBeTruthy();
    expect(screen.getByText("Catat transaksi pertama untuk mulai membangun jurnal.")).toBeTruthy();
    expect(container.querySelector("table")).toBeNull();
  });

  it("draws the nine labelled columns and an unlabelled actions column", () => {
    const { container } = renderTable([trade()]);
    expect([...container.querySelectorAll("th")].map((cell) => cell.textContent)).toEqual([
      "Tanggal", "Saham", "Lot", "Entry", "Exit", "Net P&L", "Return", "Klasifikasi", "Status", "",
    ]);
  });

  it.each([
    ["an unsold OPEN trade", trade({ code: "BBRI" }), "BBRI", ["Jual", "Edit", "Hapus"]],
    ["a partly sold trade", partial, "TLKM", ["Jual", "SELL (1)", "Hapus"]],
    ["a CLOSED trade", closed, "ASII", ["SELL (1)", "Evaluasi", "Hapus"]],
  ])("offers the actions of %s in order", (_, record, code, expected) => {
    renderTable([record]);
    expect(actionLabels(rowOf(code))).toEqual(expected);
  });

  it("shows dashes before any SELL and the figures after, with gain and loss classes", () => {
    renderTable([trade({ code: "BBRI", lots: 2, buyPrice: 1500 }), partial, closed, twoSells]);
    const cells = (code: string) => [...rowOf(code).querySelectorAll("td")].map((cell) => cell.textContent);
    expect(cells("BBRI").slice(2, 7)).toEqual(["2/2sisa/awal", "Rp\u00a01.500", "-", "-", "-"]);
    expect(cells("TLKM").slice(2, 7)).toEqual(["2/3sisa/awal", "Rp\u00a01.000", "Rp\u00a01.200", "Rp\u00a020.000", "+20,00%"]);
    expect(rowOf("TLKM").querySelectorAll("td")[5]?.className).toBe("mono gain");
    expect(cells("ASII").slice(4, 7)).toEqual(["Rp\u00a0900", "-Rp\u00a020.000", "-10,00%"]);
    expect(rowOf("ASII").querySelectorAll("td")[6]?.className).toBe("mono loss");
    expect(cells("BMRI")[4]).toBe("Rp\u00a01.2002 kali SELL");
  });

  it("marks the evaluation button pending or complete", () => {
    renderTable([closed, twoSells]);
    expect(within(rowOf("ASII")).getByText("Evaluasi").closest("button")?.className).toBe("evaluation-btn pending");
    expect(within(rowOf("BMRI")).getByText("Evaluasi").closest("button")?.className).toBe("evaluation-btn complete");
  });

  it("calls each row action with its trade, and delete with the id", () => {
    const open = trade({ id: "o", code: "BBRI" });
    const { callbacks } = renderTable([open, partial, closed]);
    fireEvent.click(within(rowOf("BBRI")).getByText("Jual"));
    fireEvent.click(within(rowOf("BBRI")).getByText("Edit"));
    fireEvent.click(within(rowOf("TLKM")).getByText("SELL (1)"));
    fireEvent.click(within(rowOf("ASII")).getByText("Evaluasi"));
    fireEvent.click(within(rowOf("ASII")).getByTitle("Hapus"));
    expect(callbacks.onCloseTrade).toHaveBeenCalledWith(open);
    expect(callbacks.onEdit).toHaveBeenCalledWith(open);
    expect(callbacks.onHistory).toHaveBeenCalledWith(partial);
    expect(callbacks.onEvaluate).toHaveBeenCalledWith(closed);
    expect(callbacks.onDelete).toHaveBeenCalledWith("c");
  });

  it("opens the BUY form on a double click only for an unsold OPEN trade", () => {
    const open = trade({ id: "o", code: "BBRI" });
    const { callbacks } = renderTable([open, partial, closed]);
    fireEvent.doubleClick(rowOf("TLKM"));
    fireEvent.doubleClick(rowOf("ASII"));
    expect(callbacks.onEdit).not.toHaveBeenCalled();
    fireEvent.doubleClick(within(rowOf("BBRI")).getByText("BBRI"));
    expect(callbacks.onEdit).toHaveBeenCalledWith(open);
  });

  it("draws a long journal only near the view, keeping the total height in spacers", () => {
    const many = Array.from({ length: 2000 }, (_, index) => trade({ id: `t${index}`, code: `K${index}` }));
    const { container } = renderTable(many);
    const rows = container.querySelectorAll("tbody tr:not(.virtual-spacer)");
    expect(rows.length).toBeGreaterThan(5);
    expect(rows.length).toBeLessThan(100);
    expect(screen.getByText("K0")).toBeTruthy();
    expect(screen.queryByText("K1999")).toBeNull();
    expect(container.querySelector(".virtual-spacer td")?.getAttribute("style")).toMatch(/height: \d+px/);
  });
});
