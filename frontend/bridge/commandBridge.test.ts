import { afterEach, describe, expect, it, vi } from "vitest";
import { BRIDGE_PROPERTY, invokeCommand, isDesktopShell } from "./commandBridge";
import { changePin, getBootState, lockApp, recoverWithKey, setupLocalPin, unlockApp } from "./securityCommands";

function installBridge(invoke: (command: string, args: object, options?: object) => Promise<unknown>) {
  vi.stubGlobal(BRIDGE_PROPERTY, { invoke });
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("invokeCommand", () => {
  it("sends the name, an empty object by default and the options, and keeps the host's plain-string rejection", async () => {
    const invoke = vi.fn().mockRejectedValue("PIN salah.");
    installBridge(invoke);
    await expect(invokeCommand("unlock_app", { pin: "1" })).rejects.toBe("PIN salah.");
    invoke.mockResolvedValue(null);
    await invokeCommand("lock_app");
    expect(invoke).toHaveBeenLastCalledWith("lock_app", {}, undefined);
  });

  it("asks for the bridge object at every call", () => {
    expect(isDesktopShell()).toBe(false);
    installBridge(async () => null);
    expect(isDesktopShell()).toBe(true);
    vi.unstubAllGlobals();
    expect(isDesktopShell()).toBe(false);
  });
});

describe("lock wrappers inside the host", () => {
  const cases: Array<[string, () => Promise<unknown>, string, object]> = [
    ["getBootState", () => getBootState(), "get_boot_state", {}],
    ["setupLocalPin", () => setupLocalPin("12345678"), "setup_local_pin", { pin: "12345678" }],
    ["unlockApp", () => unlockApp("12 34"), "unlock_app", { pin: "12 34" }],
    ["lockApp", () => lockApp(), "lock_app", {}],
    ["changePin", () => changePin("11111111", "22222222"), "change_pin", { currentPin: "11111111", newPin: "22222222" }],
    ["recoverWithKey", () => recoverWithKey("abc-def", "33333333"), "recover_with_key", { recoveryKey: "abc-def", newPin: "33333333" }],
  ];

  it.each(cases)("%s sends %s with its keys unchanged and answers what the host answered", async (_name, call, command, args) => {
    const answer = { state: "UNLOCKED", marker: command };
    const invoke = vi.fn().mockResolvedValue(answer);
    installBridge(invoke);
    await expect(call()).resolves.toBe(answer);
    expect(invoke).toHaveBeenCalledWith(command, args, undefined);
  });
});
