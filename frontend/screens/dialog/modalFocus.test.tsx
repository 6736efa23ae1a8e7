// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { AppDialogProvider, useAppDialog } from "./AppDialogProvider";

afterEach(cleanup);

/** A screen with a button behind and its own modal form, which asks the dialog service before it saves. */
function Screen() {
  const dialog = useAppDialog();
  const [formOpen, setFormOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setFormOpen(true)}>
        Buka form
      </button>
      {formOpen && (
        <section role="dialog" aria-modal="true" aria-label="Form">
          <button type="button" onClick={() => setFormOpen(false)}>
            Tutup form
          </button>
          <input aria-label="Kode" />
          <button type="button" onClick={() => void dialog.confirm("Simpan?")}>
            Simpan
          </button>
        </section>
      )}
    </>
  );
}

const settle = () => act(async () => {});
const focusedName = () => {
  const active = document.activeElement as HTMLElement;
  return active.getAttribute("aria-label") || active.textContent;
};

describe("modal focus", () => {
  it("a form takes focus in its field, a dialog above it takes it over, and each gives it back on closing", async () => {
    render(
      <AppDialogProvider>
        <Screen />
      </AppDialogProvider>,
    );
    const opener = screen.getByRole("button", { name: "Buka form" });
    opener.focus();
    await act(async () => fireEvent.click(opener));
    await settle();
    expect(focusedName()).toBe("Kode");

    screen.getByRole("button", { name: "Simpan" }).focus();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Simpan" })));
    await settle();
    expect(focusedName()).toBe("Tutup dialog");
    // Focus sent behind the dialog, even into the form under it, comes back.
    await act(async () => screen.getByLabelText("Kode").focus());
    expect(focusedName()).toBe("Tutup dialog");

    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Batal" })));
    await settle();
    expect(focusedName()).toBe("Simpan");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Tutup form" })));
    await settle();
    expect(document.activeElement).toBe(opener);
  });

  it("Tab from the last control goes to the first and Shift+Tab from the first to the last", async () => {
    render(
      <AppDialogProvider>
        <Screen />
      </AppDialogProvider>,
    );
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Buka form" })));
    await settle();
    screen.getByRole("button", { name: "Simpan" }).focus();
    fireEvent.keyDown(document.activeElement!, { key: "Tab" });
    expect(focusedName()).toBe("Tutup form");
    fireEvent.keyDown(document.activeElement!, { key: "Tab", shiftKey: true });
    expect(focusedName()).toBe("Simpan");
  });
});
