// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { act, cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { AppDialogProvider, useAppDialog } from "./AppDialogProvider";
import type { AppDialogService } from "./dialogTypes";

afterEach(cleanup);

function mountService(): AppDialogService {
  let service: AppDialogService | undefined;
  function Capture() {
    service = useAppDialog();
    return null;
  }
  render(
    <AppDialogProvider>
      <Capture />
    </AppDialogProvider>,
  );
  return service!;
}

function ask<T>(call: () => Promise<T>): { settled: () => T | "pending" } {
  let value: T | "pending" = "pending";
  act(() => {
    void call().then((answer) => {
      value = answer;
    });
  });
  return { settled: () => value };
}

const click = async (name: string) => {
  await act(async () => {
    fireEvent.click(screen.getByRole("button", { name }));
  });
};

const iconOf = () => screen.getByRole("dialog").querySelector(".app-dialog-heading svg")!.getAttribute("class");

describe("dialog service", () => {
  it("shows a plain-text alert as info with one Tutup button; either close settles it", async () => {
    const service = mountService();
    for (const closer of ["Tutup", "Tutup dialog"]) {
      const answer = ask(() => service.alert("Disimpan."));
      expect(screen.getByRole("heading", { name: "Corvinalis" })).toBeTruthy();
      expect(screen.getByRole("dialog").className).toBe("app-dialog info");
      expect(iconOf()).toContain("lucide-info");
      expect(screen.getAllByRole("button").map((b) => b.textContent)).toEqual(["", "Tutup"]);
      await click(closer);
      expect(answer.settled()).toBeUndefined();
      expect(screen.queryByRole("dialog")).toBeNull();
    }
  });

  it.each([
    ["Konfirmasi", true],
    ["Batal", false],
    ["Tutup dialog", false],
  ])("confirm answers %s -> %s", async (button, expected) => {
    const service = mountService();
    const answer = ask(() => service.confirm({ title: "Hapus Trade", message: "Yakin?" }));
    expect(iconOf()).toContain("circle-help");
    await click(button);
    expect(answer.settled()).toBe(expected);
  });

  it("a warning or danger dialog shows the warning icon whatever its mode", () => {
    const service = mountService();
    ask(() => service.confirm({ message: "x", kind: "danger" }));
    expect(iconOf()).toContain("triangle-alert");
    ask(() => service.alert({ message: "x", kind: "warning" }));
    expect(iconOf()).toContain("triangle-alert");
  });

  it("a required prompt stays inactive for spaces and answers the trimmed text on Enter", async () => {
    const service = mountService();
    const answer = ask(() => service.prompt({ message: "Alasan?", input: { label: "Alasan", required: true } }));
    const field = screen.getByLabelText("Alasan") as HTMLInputElement;
    expect(document.activeElement).toBe(field);
    fireEvent.change(field, { target: { value: "   " } });
    expect((screen.getByRole("button", { name: "Konfirmasi" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.keyDown(field, { key: "Enter" });
    expect(answer.settled()).toBe("pending");
    fireEvent.change(field, { target: { value: "  batal entry  " } });
    await act(async () => {
      fireEvent.keyDown(field, { key: "Enter" });
    });
    expect(answer.settled()).toBe("batal entry");
  });

  it("a password prompt hides the typing, starts from its initial value and answers null on cancel", async () => {
    const service = mountService();
    const answer = ask(() => service.prompt({ message: "Kunci", input: { label: "Recovery key", type: "password", initialValue: "ab" } }));
    const field = screen.getByLabelText("Recovery key") as HTMLInputElement;
    expect(field.type).toBe("password");
    expect(field.value).toBe("ab");
    await click("Batal");
    expect(answer.settled()).toBeNull();
  });

  it("a choice draws its actions in order with their classes; the close button answers null", async () => {
    const service = mountService();
    const actions = [
      { value: "plan", label: "Buat Plan" },
      { value: "trade", label: "Lanjut Trade", variant: "secondary" as const },
      { value: "drop", label: "Hapus", variant: "danger" as const },
    ];
    let answer = ask(() => service.choice({ message: "Pilih", actions }));
    const footer = screen.getByRole("dialog").querySelectorAll("footer button");
    expect([...footer].map((b) => [b.textContent, b.className])).toEqual([
      ["Buat Plan", ""],
      ["Lanjut Trade", "secondary"],
      ["Hapus", "danger-btn"],
    ]);
    await click("Lanjut Trade");
    expect(answer.settled()).toBe("trade");
    answer = ask(() => service.choice({ message: "Pilih", actions }));
    await click("Tutup dialog");
    expect(answer.settled()).toBeNull();
  });

  it("a dialog replaced by another settles as closed and only the second is shown", async () => {
    const service = mountService();
    const first = ask(() => service.confirm("Pertama"));
    const second = ask(() => service.prompt("Kedua"));
    await act(async () => {});
    expect(first.settled()).toBe(false);
    expect(screen.getAllByRole("dialog")).toHaveLength(1);
    expect(screen.getByText("Kedua")).toBeTruthy();
    const third = ask(() => service.choice("Ketiga"));
    await act(async () => {});
    expect(second.settled()).toBeNull();
    expect(third.settled()).toBe("pending");
  });

  it("keeps the same four operations for the provider's life and fails outside it", () => {
    const wrapper = ({ children }: { children: ReactNode }) => <AppDialogProvider>{children}</AppDialogProvider>;
    const { result, rerender } = renderHook(() => useAppDialog(), { wrapper });
    const first = result.current;
    rerender();
    expect(result.current).toBe(first);
    expect(() => renderHook(() => useAppDialog())).toThrow("useAppDialog harus digunakan di dalam AppDialogProvider.");
  });
});
