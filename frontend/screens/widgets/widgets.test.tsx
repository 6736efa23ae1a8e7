// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { trade } from "../../logic/testFixtures";
import { DesCell } from "./DesCell";
import { DisciplineWarningPanel } from "./DisciplineWarningPanel";
import { StatCard } from "./StatCard";
import { StatusBadge } from "./StatusBadge";

afterEach(cleanup);

describe("shared widgets", () => {
  it("shows a non-sharia trade without indices as the red NON-SYARIAH badge alone", () => {
    const { container } = render(<DesCell trade={trade({ desStatus: "NON_SYARIAH", indices: [] })} />);
    expect(container.querySelector(".badge")?.className).toBe("badge syariah non_syariah");
    expect(container.textContent).toBe("NON-SYARIAH");
    expect(container.querySelector("small")).toBeNull();
    cleanup();
    render(<DesCell trade={trade({ desStatus: "SYARIAH", indices: ["JII", "JII70", "ISSI"] })} />);
    expect(screen.getByText("JII · JII70 · ISSI")).toBeTruthy();
  });

  it("colours the status badge by the trade's status", () => {
    const { container } = render(<StatusBadge trade={trade()} />);
    expect(container.firstElementChild?.className).toBe("badge open");
    expect(container.textContent).toBe("OPEN");
  });

  it("a stat card is a keyboard-reachable button only when it leads somewhere", () => {
    const onClick = vi.fn();
    const { container, rerender } = render(<StatCard label="Win Rate" value="60%" tone="green" help="Trade untung dibagi semua trade" />);
    expect(container.firstElementChild?.tagName).toBe("DIV");
    expect(container.firstElementChild?.className).toBe("stat-card green");
    expect(screen.getByLabelText("Trade untung dibagi semua trade").getAttribute("tabindex")).toBe("0");
    rerender(<StatCard label="Posisi Terbuka" value="2" onClick={onClick} />);
    const button = screen.getByRole("button");
    expect(button.className).toBe("stat-card clickable");
    expect(button.getAttribute("type")).toBe("button");
    fireEvent.click(button);
    expect(onClick).toHaveBeenCalledTimes(1);
  });

  it("labels BLOCK warnings Blokir, keeps the list order and leaves nothing for an empty list", () => {
    const { container, rerender } = render(<DisciplineWarningPanel warnings={[]} />);
    expect(container.innerHTML).toBe("");
    rerender(
      <DisciplineWarningPanel
        warnings={[
          { ruleId: "a", title: "Wajib Stop Loss", message: "Isi stop loss.", severity: "BLOCK" },
          { ruleId: "b", title: "Risiko Maksimal", message: "Risiko 3%.", severity: "WARNING" },
        ]}
      />,
    );
    const rows = [...container.querySelectorAll(".discipline-warning-panel > div")].map((row) => row.textContent);
    expect(rows).toEqual(["BlokirWajib Stop Loss · Isi stop loss.", "PeringatanRisiko Maksimal · Risiko 3%."]);
  });
});
