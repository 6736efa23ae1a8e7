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

  it("a dialog opened while nothing had focus leaves nothing focused; one whose opener is gone hands focus to the first field", async () => {
    function Behind() {
      const [open, setOpen] = useState(false);
      const [opener, setOpener] = useState(true);
      return (
        <>
          <input aria-label="Cari" />
          {opener && (
            <button type="button" onClick={() => setOpen(true)}>
              Buka
            </button>
          )}
          {open && (
            <section role="dialog" aria-modal="true" aria-label="Form">
              <button type="button" onClick={() => setOpen(false)}>
                Tutup
              </button>
              <button type="button" onClick={() => (setOpener(false), setOpen(false))}>
                Kunci
              </button>
            </section>
          )}
        </>
      );
    }
    render(
      <AppDialogProvider>
        <Behind />
      </AppDialogProvider>,
    );
    // A pointer press that focused nothing, as WebKit does with buttons.
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Buka" })));
    await settle();
    expect(focusedName()).toBe("Tutup");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Tutup" })));
    await settle();
    expect(document.activeElement).toBe(document.body);

    screen.getByRole("button", { name: "Buka" }).focus();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Buka" })));
    await settle();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Kunci" })));
    await settle();
    expect(focusedName()).toBe("Cari");
  });

  it("a modal that focuses its own field as it appears still gives focus back to its opener", async () => {
    function Autofocus() {
      const [open, setOpen] = useState(false);
      return (
        <>
          <input aria-label="Cari" />
          <button type="button" onClick={() => setOpen(true)}>
            Jual
          </button>
          {open && (
            <section role="dialog" aria-modal="true" aria-label="Form">
              <input aria-label="Lot" />
              <input aria-label="Harga" autoFocus />
              <button type="button" onClick={() => setOpen(false)}>
                Simpan
              </button>
            </section>
          )}
        </>
      );
    }
    render(
      <AppDialogProvider>
        <Autofocus />
      </AppDialogProvider>,
    );
    const opener = screen.getByRole("button", { name: "Jual" });
    opener.focus();
    await act(async () => fireEvent.click(opener));
    await settle();
    expect(focusedName()).toBe("Harga");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Simpan" })));
    await settle();
    expect(document.activeElement).toBe(opener);
  });
});
