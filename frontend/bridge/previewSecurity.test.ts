import { beforeEach, describe, expect, it, vi } from "vitest";
import { MemoryStorage } from "./memoryStorage";
import { BROWSER_PREVIEW_AUTH_KEY, readPreviewAuth } from "./previewAuth";
import { changePin, getBootState, lockApp, recoverWithKey, setupLocalPin, unlockApp } from "./securityCommands";

let storage: MemoryStorage;

beforeEach(() => {
  vi.unstubAllGlobals();
  storage = new MemoryStorage();
  vi.stubGlobal("localStorage", storage);
});

const stored = () => storage.getItem(BROWSER_PREVIEW_AUTH_KEY) ?? "";

describe("browser-preview lock", () => {
  it("walks set-up, wrong and right PIN, lock and reload state, without ever storing the PIN or the key", async () => {
    expect(await getBootState()).toEqual({ state: "NEEDS_PIN_SETUP", retryAfterSeconds: 0 });

    const { recoveryKey } = await setupLocalPin("12345678");
    expect(recoveryKey).toMatch(/^[0-9A-F]{6}(-[0-9A-F]{6}){5}$/);
    expect(stored()).not.toContain("12345678");
    expect(stored()).not.toContain(recoveryKey.replaceAll("-", ""));
    expect(Object.keys(JSON.parse(stored())).sort()).toEqual(
      ["pinDigest", "pinSalt", "recoveryKeyDigest", "recoveryKeySalt", "unlocked"],
    );
    expect(await getBootState()).toEqual({ state: "UNLOCKED", retryAfterSeconds: 0 });

    await lockApp();
    expect((await getBootState()).state).toBe("LOCKED");
    for (const wrong of ["87654321", "12345678 ", ""]) {
      await expect(unlockApp(wrong)).rejects.toThrow("PIN salah.");
    }
    expect(await getBootState()).toEqual({ state: "LOCKED", retryAfterSeconds: 0 });
    await expect(unlockApp("12345678")).resolves.toEqual({ state: "UNLOCKED" });
  });

  it("changes the PIN only when the current one matches, and keeps the lock state", async () => {
    await setupLocalPin("12345678");
    await lockApp();
    await expect(changePin("00000000", "99999999")).rejects.toThrow("PIN saat ini salah.");
    await expect(changePin("12345678", "99999999")).resolves.toBeNull();
    expect((await getBootState()).state).toBe("LOCKED");
    await expect(unlockApp("12345678")).rejects.toThrow("PIN salah.");
    await expect(unlockApp("99999999")).resolves.toEqual({ state: "UNLOCKED" });
  });

  it("recovers with the key in lower case or without dashes, refuses it with a space inside", async () => {
    const { recoveryKey } = await setupLocalPin("12345678");
    await lockApp();
    await expect(recoverWithKey(recoveryKey.replace("-", " "), "11112222")).rejects.toThrow("Recovery key tidak valid.");
    await expect(recoverWithKey(recoveryKey.toLowerCase(), "11112222")).resolves.toEqual({ state: "UNLOCKED" });
    await lockApp();
    await expect(recoverWithKey(recoveryKey.replaceAll("-", ""), "33334444")).resolves.toEqual({ state: "UNLOCKED" });
    await lockApp();
    await expect(unlockApp("33334444")).resolves.toEqual({ state: "UNLOCKED" });
  });

  it("refuses every lock operation as the preview does when no PIN was made", async () => {
    await expect(unlockApp("12345678")).rejects.toThrow("PIN salah.");
    await expect(changePin("12345678", "11111111")).rejects.toThrow("PIN saat ini salah.");
    await expect(recoverWithKey("A", "11111111")).rejects.toThrow("Recovery key tidak valid.");
    await expect(lockApp()).resolves.toBeNull();
    expect(storage.length).toBe(0);
  });

  it("converts a clear-text record at its first read; the same PIN and key still open it", async () => {
    storage.setItem(BROWSER_PREVIEW_AUTH_KEY, JSON.stringify({ pin: "24682468", recoveryKey: "ABCDEF-123456", unlocked: false }));
    const converted = await readPreviewAuth();
    expect(converted?.unlocked).toBe(false);
    expect(stored()).not.toContain("24682468");
    expect(stored()).not.toContain("ABCDEF");
    expect(JSON.parse(stored())).not.toHaveProperty("pin");
    await expect(unlockApp("24682468")).resolves.toEqual({ state: "UNLOCKED" });
    await lockApp();
    await expect(recoverWithKey("abcdef123456", "13571357")).resolves.toEqual({ state: "UNLOCKED" });
  });

  it("rejects a record that is not valid JSON and leaves it as it was", async () => {
    storage.setItem(BROWSER_PREVIEW_AUTH_KEY, "{broken");
    await expect(getBootState()).rejects.toThrow(SyntaxError);
    expect(stored()).toBe("{broken");
  });
});
