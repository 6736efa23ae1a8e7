// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { SecurityGate } from "./SecurityGate";
import { SecuritySettingsCard } from "./SecuritySettingsCard";
import * as security from "../../bridge/securityCommands";

vi.mock("../../bridge/securityCommands", () => ({
  getBootState: vi.fn(),
  setupLocalPin: vi.fn(),
  unlockApp: vi.fn(),
  lockApp: vi.fn(),
  changePin: vi.fn(),
  recoverWithKey: vi.fn(),
}));

const mocked = vi.mocked(security);

beforeEach(() => {
  vi.clearAllMocks();
});
afterEach(cleanup);

async function mountGate(state: "NEEDS_PIN_SETUP" | "LOCKED") {
  mocked.getBootState.mockResolvedValue({ state, retryAfterSeconds: 0 });
  let lock: () => void = () => {};
  render(
    <SecurityGate>
      {(gateLock) => {
        lock = gateLock;
        return <div>SHELL</div>;
      }}
    </SecurityGate>,
  );
  await act(async () => {});
  return () => act(() => lock());
}

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;
const pressEnter = async (label: string) => {
  await act(async () => {
    fireEvent.keyDown(field(label), { key: "Enter" });
  });
};
const enterIn = async (label: string) => {
  await act(async () => {
    fireEvent.submit(field(label).form!);
  });
};

describe("SecurityGate", () => {
  it("keeps only digits in a PIN field, at most 12, and checks the confirmation before calling the host", async () => {
    await mountGate("NEEDS_PIN_SETUP");
    type("PIN 8-12 digit", "12ab34-56 78x901234");
    expect(field("PIN 8-12 digit").value).toBe("123456789012");
    type("Konfirmasi PIN", "1234567");
    expect(button("Buat PIN & Enkripsi").disabled).toBe(true);
    type("Konfirmasi PIN", "12345678");
    await act(async () => fireEvent.click(button("Buat PIN & Enkripsi")));
    expect(screen.getByRole("alert").textContent).toBe("Konfirmasi PIN tidak sama.");
    expect(mocked.setupLocalPin).not.toHaveBeenCalled();
  });

  it("shows the recovery key once and enters only with the box ticked, without a host call", async () => {
    await mountGate("NEEDS_PIN_SETUP");
    mocked.setupLocalPin.mockResolvedValue({ recoveryKey: "AAAAAA-BBBBBB" });
    type("PIN 8-12 digit", "12345678");
    type("Konfirmasi PIN", "12345678");
    await act(async () => fireEvent.click(button("Buat PIN & Enkripsi")));
    expect(screen.getByTestId("recovery-code").textContent).toBe("AAAAAA-BBBBBB");
    expect(button("Masuk ke Corvinalis").disabled).toBe(true);
    fireEvent.click(screen.getByLabelText("Saya sudah menyimpan recovery key di tempat yang aman."));
    await act(async () => fireEvent.click(button("Masuk ke Corvinalis")));
    expect(screen.getByText("SHELL")).toBeTruthy();
    expect(mocked.unlockApp).not.toHaveBeenCalled();
  });

  it("Enter in the unlock field sends whatever it holds, even while an unlock runs, and shows the host's refusal", async () => {
    await mountGate("LOCKED");
    mocked.unlockApp.mockRejectedValueOnce("PIN salah.");
    type("PIN", "12345");
    expect(button("Buka Jurnal").disabled).toBe(true);
    await pressEnter("PIN");
    expect(mocked.unlockApp).toHaveBeenCalledWith("12345");
    expect(screen.getByRole("alert").textContent).toBe("PIN salah.");
    expect(field("PIN").value).toBe("12345");

    let answer!: (value: { state: "UNLOCKED"; retryAfterSeconds: number }) => void;
    mocked.unlockApp.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    type("PIN", "12345678");
    await pressEnter("PIN");
    expect(button("Membuka...").disabled).toBe(true);
    await pressEnter("PIN");
    expect(mocked.unlockApp).toHaveBeenCalledTimes(3);
    await act(async () => answer({ state: "UNLOCKED", retryAfterSeconds: 0 }));
    expect(screen.getByText("SHELL")).toBeTruthy();
  });

  it("a wrong PIN keeps the field and shows the host's words; after recovery the next lock shows the unlock screen", async () => {
    const lock = await mountGate("LOCKED");
    mocked.unlockApp.mockRejectedValue("PIN salah. Sisa percobaan: 4.");
    type("PIN", "11111111");
    await act(async () => fireEvent.click(button("Buka Jurnal")));
    expect(screen.getByRole("alert").textContent).toBe("PIN salah. Sisa percobaan: 4.");
    expect(field("PIN").value).toBe("11111111");

    fireEvent.click(button("Lupa PIN? Gunakan recovery key"));
    expect(screen.queryByRole("alert")).toBeNull();
    type("Recovery key", "abc-def");
    expect(field("Recovery key").value).toBe("ABC-DEF");
    type("PIN baru", "12345678");
    type("Konfirmasi PIN baru", "12345679");
    await enterIn("PIN baru");
    expect(screen.getByRole("alert").textContent).toBe("Konfirmasi PIN baru tidak sama.");
    expect(mocked.recoverWithKey).not.toHaveBeenCalled();

    mocked.recoverWithKey.mockResolvedValue({ state: "UNLOCKED" });
    type("Konfirmasi PIN baru", "12345678");
    await enterIn("Konfirmasi PIN baru");
    expect(mocked.recoverWithKey).toHaveBeenCalledWith("ABC-DEF", "12345678");
    await lock();
    expect(screen.getByRole("heading", { name: "Selamat datang kembali" })).toBeTruthy();
    expect(field("PIN").value).toBe("");
  });

  it("a failed boot-state query shows the host's message and can be asked again", async () => {
    mocked.getBootState.mockRejectedValueOnce("database is locked").mockResolvedValueOnce({ state: "LOCKED", retryAfterSeconds: 0 });
    render(<SecurityGate>{() => null}</SecurityGate>);
    await act(async () => {});
    expect(screen.getByRole("alert").textContent).toBe("database is locked");
    await act(async () => fireEvent.click(button("Coba lagi")));
    expect(screen.getByRole("heading", { name: "Selamat datang kembali" })).toBeTruthy();
  });
});

describe("SecuritySettingsCard", () => {
  it("checks the new PIN on the page, shows the host's refusal and clears the fields on success", async () => {
    render(<SecuritySettingsCard />);
    type("PIN saat ini", "11111111");
    type("PIN baru", "123456");
    type("Konfirmasi PIN", "123456");
    await act(async () => fireEvent.click(button("Ubah PIN")));
    expect(screen.getByText("PIN baru harus terdiri dari 8 sampai 12 digit.")).toBeTruthy();
    expect(mocked.changePin).not.toHaveBeenCalled();

    type("PIN baru", "22222222");
    type("Konfirmasi PIN", "22222222");
    mocked.changePin.mockRejectedValueOnce("PIN saat ini salah.").mockResolvedValueOnce(null);
    await act(async () => fireEvent.click(button("Ubah PIN")));
    expect(screen.getByText("PIN saat ini salah.")).toBeTruthy();
    expect(field("PIN baru").value).toBe("22222222");
    await act(async () => fireEvent.click(button("Ubah PIN")));
    expect(mocked.changePin).toHaveBeenLastCalledWith("11111111", "22222222");
    expect(screen.getByText("PIN berhasil diubah.")).toBeTruthy();
    expect([field("PIN saat ini").value, field("PIN baru").value, field("Konfirmasi PIN").value]).toEqual(["", "", ""]);
  });
});
