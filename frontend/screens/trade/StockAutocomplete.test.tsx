// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import type { StockMasterEntry } from "../../logic/types";
import { StockAutocomplete } from "./StockAutocomplete";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function entry(code: string, company: string, desStatus: StockMasterEntry["desStatus"]): StockMasterEntry {
  return { code, company, desStatus, desPeriod: "", sector: "Keuangan", jii: false, jii70: false, issi: desStatus === "SYARIAH" };
}

const STOCKS = [
  entry("BBCA", "Bank Central Asia Tbk", "NON_SYARIAH"),
  entry("BRIS", "Bank Syariah Indonesia Tbk", "SYARIAH"),
  entry("TLKM", "Telkom Indonesia Tbk", "UNKNOWN"),
];

/** The picker as its users hold it: the field shows what they last set. */
function Harness({ onSelect }: { onSelect(entry: StockMasterEntry): void }) {
  const [text, setText] = useState("");
  return (
    <StockAutocomplete
      value={text}
      stocks={STOCKS}
      onQueryChange={setText}
      onSelect={(picked) => {
        setText(picked.code);
        onSelect(picked);
      }}
    />
  );
}

const field = () => screen.getByRole("combobox");
const suggestions = () => [...document.querySelectorAll(".stock-results button")];

describe("StockAutocomplete", () => {
  it("lists matches of code or company with the status as a hyphenated caption of its class", () => {
    render(<Harness onSelect={() => {}} />);
    expect(document.querySelector("label.stock-autocomplete")?.textContent).toBe("Kode / nama saham *");
    expect(field().getAttribute("placeholder")).toBe("Ketik kode atau nama perusahaan...");
    expect(field().getAttribute("autocomplete")).toBe("off");
    field().focus();
    expect(suggestions()).toHaveLength(0); // nothing while the text is blank
    fireEvent.change(field(), { target: { value: "bank" } });
    expect(suggestions().map((button) => button.textContent)).toEqual([
      "BBCA Bank Central Asia TbkNON-SYARIAH",
      "BRIS Bank Syariah Indonesia TbkSYARIAH",
    ]);
    expect(suggestions().map((button) => button.querySelector("small")?.className)).toEqual(["non_syariah", "syariah"]);
  });

  it("picks on the pointer press, before the field loses focus", () => {
    const onSelect = vi.fn();
    render(<Harness onSelect={onSelect} />);
    field().focus();
    fireEvent.change(field(), { target: { value: "tel" } });
    fireEvent.mouseDown(suggestions()[0]!);
    expect(onSelect).toHaveBeenCalledWith(STOCKS[2]);
    expect((field() as HTMLInputElement).value).toBe("TLKM");
    expect(suggestions()).toHaveLength(0);
  });

  it("tells that an unknown stock is kept as UNKNOWN, and closes 120 ms after the field loses focus", () => {
    vi.useFakeTimers();
    render(<Harness onSelect={() => {}} />);
    field().focus();
    fireEvent.change(field(), { target: { value: "ZZZZ" } });
    const note = document.querySelector(".stock-no-result");
    expect(note?.textContent).toBe("Tidak ditemukan di master. Akan disimpan sebagai UNKNOWN.");
    fireEvent.blur(field());
    act(() => vi.advanceTimersByTime(119));
    expect(document.querySelector(".stock-no-result")).not.toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(document.querySelector(".stock-no-result")).toBeNull();
  });

  it("walks the suggestions with the arrow keys and picks with Enter", () => {
    const onSelect = vi.fn();
    render(<Harness onSelect={onSelect} />);
    field().focus();
    fireEvent.change(field(), { target: { value: "b" } });
    fireEvent.keyDown(field(), { key: "ArrowDown" });
    fireEvent.keyDown(document.activeElement!, { key: "ArrowDown" });
    expect(document.activeElement?.textContent).toContain("BRIS");
    fireEvent.click(document.activeElement!, { detail: 0 });
    expect(onSelect).toHaveBeenCalledWith(STOCKS[1]);
    expect(document.activeElement).toBe(field());
  });
});
