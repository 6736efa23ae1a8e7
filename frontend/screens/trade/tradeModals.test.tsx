// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { DEFAULT_SETTINGS, defaultAccounts } from "../../logic/accounts";
import { BUILT_IN_TRADE_SETUPS, BUILT_IN_TRADING_STYLES } from "../../logic/catalogues";
import { summarizePositions } from "../../logic/positions";
import { FIXED_TIME, closedTrade, execution, trade } from "../../logic/testFixtures";
import { createTrade } from "../../logic/trade";
import type { Trade } from "../../logic/types";
import { EvaluationModal } from "./EvaluationModal";
import { PositionSellModal } from "./PositionSellModal";
import { SellForm } from "./SellForm";
import { SellHistoryModal } from "./SellHistoryModal";
import { TradeForm } from "./TradeForm";

afterEach(cleanup);

const accounts = defaultAccounts(FIXED_TIME); // buy fee 0.15 %, sell fee 0.25 %
const settings = DEFAULT_SETTINGS;
const NBSP = "\u00a0";

const field = (label: string | RegExp) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string | RegExp, value: string) => fireEvent.change(field(label), { target: { value } });
const choose = (label: string | RegExp, value: string) => fireEvent.change(field(label), { target: { value } });
const messages = () => [...document.querySelectorAll(".validation-summary li")].map((item) => item.textContent);
const button = (name: string | RegExp) => screen.getByRole("button", { name });
const feeInput = () => document.querySelector(".fee-amount-field input") as HTMLInputElement;

function buyForm(value: Trade, trades: Trade[] = []) {
  const onSave = vi.fn();
  const onClose = vi.fn();
  render(
    <TradeForm
      value={value}
      settings={settings}
      accounts={accounts}
      stocks={[]}
      styles={BUILT_IN_TRADING_STYLES}
      setups={BUILT_IN_TRADE_SETUPS}
      rules={[]}
      systemDisciplines={[]}
      trades={trades}
      onClose={onClose}
      onSave={onSave}
    />,
  );
  return { onSave, onClose };
}

function fillBuyDecision() {
  choose(/^Emosi saat membeli/, "Tenang");
  choose("Kondisi market saat membeli *", "Sideways");
  type("Alasan membeli / thesis *", "Pantulan support");
}

describe("TradeForm", () => {
  it("an additional BUY of a position shows the estimate and saves it untouched", () => {
    // As the position card's BUY prepares it: the position's code and company, no fee.
    const more = { ...createTrade(settings, accounts[0]), code: "ANTM", company: "Aneka Tambang Tbk" };
    const { onSave } = buyForm(more, [trade({ id: "antm-old", code: "ANTM" })]);
    expect(screen.getByRole("heading").textContent).toBe("Edit ANTM");
    type("Jumlah lot *", "10");
    type("Harga beli *", "1000");
    expect(feeInput().value).toBe("1500");
    fillBuyDecision();
    fireEvent.click(button("Simpan Trade"));
    expect(onSave.mock.calls[0]?.[0]).toMatchObject({ code: "ANTM", buyFeeAmount: 1500 });
  });

  it("a stored trade keeps its fee of 0; an emptied stop loss is saved as none", () => {
    const stored = trade({ id: "stored", lots: 10, buyPrice: 1000, buyFeeAmount: 0, stopLoss: 950 });
    const { onSave } = buyForm(stored, [stored]);
    expect(feeInput().value).toBe("0");
    type("Stop loss", "");
    fireEvent.click(button("Simpan Trade"));
    expect(onSave.mock.calls[0]?.[0]).toMatchObject({ buyFeeAmount: 0, stopLoss: null });
  });

  it("a plan's trade locks its stock and account and keeps the plan's fee when lots change", () => {
    const planned = trade({ linkedPlanId: "plan-1", code: "BRIS", company: "", lots: 10, buyFeeAmount: 1500, desStatus: "SYARIAH", indices: [] });
    buyForm(planned);
    const locked = document.querySelector(".locked-plan-stock")?.textContent;
    expect(locked).toBe(
      "Saham sesuai Trading PlanBRISSaham di luar masterStatus DESSYARIAHTidak ada indeksIdentitas saham dikunci agar histori eksekusi tetap sesuai dengan Trading Plan.",
    );
    expect(field("Kode saham").readOnly).toBe(true);
    expect(field("Nama perusahaan").readOnly).toBe(true);
    expect((field("Akun trading") as unknown as HTMLSelectElement).disabled).toBe(true);
    type("Jumlah lot *", "20");
    expect(feeInput().value).toBe("1500");
  });

  it("a refused save hands nothing back, and the empty setup clears setup and strategy", () => {
    const { onSave } = buyForm({ ...createTrade(settings, accounts[0]), setupId: "breakout", setupName: "Breakout", strategy: "Breakout" });
    expect(messages()).toEqual([]);
    fireEvent.click(button("Simpan Trade"));
    expect(onSave).not.toHaveBeenCalled();
    expect(messages()).toEqual([
      "Kode saham wajib diisi.",
      "Harga beli harus lebih dari nol.",
      "Emosi saat membeli wajib dipilih.",
      "Alasan membeli wajib diisi.",
      "Kondisi market saat membeli wajib diisi.",
    ]);
    choose("Setup / metode", "");
    fireEvent.change(screen.getByPlaceholderText("Ketik kode atau nama perusahaan..."), { target: { value: "bbca" } });
    type("Harga beli *", "1000");
    fillBuyDecision();
    fireEvent.click(button("Simpan Trade"));
    expect(onSave.mock.calls[0]?.[0]).toMatchObject({ code: "BBCA", setupId: "", setupName: "", strategy: "" });
  });
});

describe("SellForm", () => {
  const tenFourSold = trade({ lots: 10, buyPrice: 1000, sellExecutions: [execution({ id: "e1", lots: 4, sellPrice: 1100 })] });

  function sellForm(value: Trade, edited: Trade["sellExecutions"][number] | null = null) {
    const onSave = vi.fn();
    render(<SellForm value={value} settings={settings} accounts={accounts} execution={edited} onClose={() => {}} onSave={onSave} />);
    return onSave;
  }

  it("a new SELL of the 6 remaining lots sells all; 2 lots are a partial sell leaving 4", () => {
    sellForm(tenFourSold);
    expect(field("Jumlah lot jual *").value).toBe("6");
    expect(document.activeElement).toBe(field("Harga jual *"));
    const save = document.querySelector("footer button[type=submit]") as HTMLButtonElement;
    expect(save.textContent?.trim()).toBe("Jual Semua");
    expect(save.disabled).toBe(true);
    expect(messages()).toEqual([
      "Tanggal dan harga jual wajib diisi.",
      "Emosi saat menjual wajib dipilih.",
      "Alasan menjual wajib diisi.",
      "Kondisi market saat menjual wajib diisi.",
    ]);
    type("Jumlah lot jual *", "2");
    expect(save.textContent?.trim()).toBe("Simpan Partial Sell");
    expect(document.querySelector(".sell-all-field b")?.textContent).toBe("4 lot");
    fireEvent.click(button("Jual Semua"));
    expect(field("Jumlah lot jual *").value).toBe("6");
  });

  it("a gross gain below the fee is a gain box whose amount after the fee is a loss", () => {
    const onSave = sellForm(tenFourSold);
    type("Jumlah lot jual *", "1");
    type("Harga jual *", "1001");
    fireEvent.change(feeInput(), { target: { value: "250" } });
    const preview = document.querySelector(".pnl-preview");
    expect(preview?.className).toBe("pnl-preview detailed gain");
    expect(preview?.querySelector(".pnl-formula")?.textContent).toBe(`1 lot × 100 × (Rp${NBSP}1.001 - Rp${NBSP}1.000)`);
    expect(preview?.querySelector(".total b")?.className).toBe("loss");
    expect(preview?.querySelector(".total b")?.textContent).toBe(`-Rp${NBSP}150 -0,15%`);
    choose(/^Emosi saat menjual/, "Tenang");
    choose("Kondisi pasar saat menjual *", "Sideways");
    type("Alasan menjual *", "Trailing stop");
    fireEvent.click(button(/Simpan Partial Sell/));
    const saved: Trade = onSave.mock.calls[0]?.[0];
    expect(saved.sellExecutions.map((sale) => [sale.lots, sale.sellPrice, sale.sellFeeAmount])).toEqual([
      [4, 1100, 0],
      [1, 1001, 250],
    ]);
  });

  it("an incomplete BUY shows the hint to complete it first", () => {
    sellForm(trade({ thesis: "" }));
    expect(document.querySelector(".validation-summary")?.textContent).toBe(
      "Data BUY lama belum lengkap. Tutup form ini lalu gunakan Edit pada posisi OPEN untuk melengkapinya terlebih dahulu.",
    );
    expect(messages()[0]).toBe("Alasan membeli belum diisi.");
  });

  it("editing a 3-lot execution allows up to 9 lots and saves in place", () => {
    const value = trade({ lots: 10, sellExecutions: [execution({ id: "e1", lots: 1 }), execution({ id: "e2", lots: 3 })] });
    const onSave = sellForm(value, value.sellExecutions[1]!);
    expect(screen.getByRole("heading").textContent).toBe("Edit Penjualan BBCA");
    type("Jumlah lot jual *", "9");
    fireEvent.click(button(/Simpan Perubahan/));
    expect((onSave.mock.calls[0]?.[0] as Trade).sellExecutions.map((sale) => [sale.id, sale.lots])).toEqual([
      ["e1", 1],
      ["e2", 9],
    ]);
  });
});

describe("PositionSellModal", () => {
  // 5 lots bought on 5 Jan at 1,000, 3 lots on 20 Jan at 1,200.
  const [position] = summarizePositions([
    trade({ id: "newer", buyDate: "2026-01-20", lots: 3, buyPrice: 1200 }),
    trade({ id: "older", buyDate: "2026-01-05", lots: 5, buyPrice: 1000 }),
  ]);

  it("holds the FIFO sale to the single SELL's date and fee rules, then hands over the sale", () => {
    const onSave = vi.fn();
    render(<PositionSellModal summary={position!} settings={settings} accounts={accounts} onClose={() => {}} onSave={onSave} />);
    type("Tanggal jual *", "2026-01-10");
    type("Harga jual *", "1300");
    choose(/^Emosi saat menjual/, "Tenang");
    choose("Kondisi pasar saat menjual *", "Sideways");
    type("Alasan menjual *", "Target tercapai");
    // 8 lots reach the newer trade, bought after the sale's date.
    expect(messages()).toEqual(["Tanggal jual tidak boleh sebelum tanggal beli."]);
    type("Jumlah lot jual *", "5");
    expect(messages()).toEqual([]);
    fireEvent.change(feeInput(), { target: { value: "65001" } }); // above a tenth of 5 x 100 x 1,300
    expect(messages()).toEqual(["Fee jual aktual terlihat terlalu besar. Masukkan nominal fee broker, bukan total nilai SELL."]);
    fireEvent.click(screen.getByText("Pakai estimasi"));
    expect(feeInput().value).toBe("1625");
    // 5 x 100 x 300 less the fee, against 5 lots at the position's remaining average of 1,075.
    const preview = document.querySelector(".pnl-preview-heading")?.textContent;
    expect(preview).toBe(`Estimasi P&L SELL FIFORp${NBSP}148.375 +27,60%`);
    fireEvent.click(button(/Simpan SELL FIFO/));
    expect(onSave).toHaveBeenCalledWith({
      sellDate: "2026-01-10",
      lots: 5,
      sellPrice: 1300,
      sellFeeAmount: 1625,
      emotion: "Tenang",
      reason: "Target tercapai",
      marketCondition: "Sideways",
    });
  });
});

describe("SellHistoryModal", () => {
  it("reminds of a pending evaluation, lists each SELL and passes its actions", () => {
    const sold = closedTrade(900, { lots: 2, buyFeeAmount: 300, setupValid: "", lessons: "" }, { emotion: "", sellFeeAmount: 450 });
    const onEdit = vi.fn();
    const onDelete = vi.fn();
    const onEvaluate = vi.fn();
    const { rerender } = render(<SellHistoryModal value={sold} onClose={() => {}} onEdit={onEdit} onDelete={onDelete} onEvaluate={onEvaluate} />);
    const reminder = document.querySelector(".evaluation-reminder");
    expect(reminder?.className).toBe("evaluation-reminder pending loss");
    expect(reminder?.textContent).toContain("WAKTUNYA EVALUASI");
    expect(reminder?.textContent).toContain("Catat kesalahan dan pelajaran supaya kerugian berikutnya lebih terkendali.");
    const entry = document.querySelector(".sell-history-list article") as HTMLElement;
    expect(entry.textContent).toContain(`Fee Rp${NBSP}450 · Emosi tidak diisi · Sideways`);
    fireEvent.click(within(entry).getByRole("button", { name: /Edit/ }));
    fireEvent.click(within(entry).getByRole("button", { name: "Hapus SELL #1" }));
    fireEvent.click(button(/Evaluasi Sekarang/));
    expect(onEdit).toHaveBeenCalledWith(sold.sellExecutions[0]);
    expect(onDelete).toHaveBeenCalledWith(sold.sellExecutions[0]?.id);
    expect(onEvaluate).toHaveBeenCalledTimes(1);

    rerender(<SellHistoryModal value={closedTrade(1200)} onClose={() => {}} onEdit={onEdit} onDelete={onDelete} onEvaluate={onEvaluate} />);
    expect(document.querySelector(".evaluation-reminder")?.className).toBe("evaluation-reminder complete gain");
    expect(button(/Lihat Evaluasi/).className).toBe("secondary");
  });
});

describe("EvaluationModal", () => {
  it("toggles the mistake chips, lists the messages after the first save and stores the answers", () => {
    const onSave = vi.fn();
    const closed = { ...closedTrade(1100), setupValid: "", followedPlan: "", mistakes: [], lessons: "" } as Trade;
    render(<EvaluationModal value={closed} onClose={() => {}} onSave={onSave} />);
    const chip = (name: string) => screen.getByRole("button", { name });
    const chosen = () => [...document.querySelectorAll(".mistake-options .selected")].map((node) => node.textContent);
    fireEvent.click(chip("FOMO"));
    fireEvent.click(chip("Tidak ada kesalahan"));
    expect(chosen()).toEqual(["Tidak ada kesalahan"]);
    fireEvent.click(chip("Entering too early"));
    fireEvent.click(chip("FOMO"));
    expect(chosen()).toEqual(["Entering too early", "FOMO"]);
    type("Pelajaran *", "   ");
    fireEvent.click(button(/Simpan Evaluasi/));
    expect(messages()).toEqual([
      "Evaluasi validitas setup wajib dijawab.",
      "Evaluasi kepatuhan trading plan wajib dijawab.",
      "Pelajaran wajib diisi.",
    ]);
    choose("Apakah setup valid? *", "YES");
    choose("Apakah trading plan diikuti? *", "NO");
    type("Pelajaran *", "Tunggu konfirmasi");
    expect(messages()).toEqual([]);
    fireEvent.click(button(/Simpan Evaluasi/));
    expect(onSave.mock.calls[0]?.[0]).toMatchObject({
      setupValid: "YES",
      followedPlan: "NO",
      mistakes: ["Entering too early", "FOMO"],
      lessons: "Tunggu konfirmasi",
    });
    expect(onSave.mock.calls[0]?.[0].updatedAt).not.toBe(closed.updatedAt);
  });
});
