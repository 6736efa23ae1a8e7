// The six lock wrappers: the host's commands inside the desktop window, the
// browser-preview stand-ins elsewhere. Parameters go to the host unchanged.
import { invokeCommand, isDesktopShell, type BootState, type SetupPinResult, type UnlockResult } from "./commandBridge";
import {
  previewChangePin,
  previewGetBootState,
  previewLockApp,
  previewRecoverWithKey,
  previewSetupLocalPin,
  previewUnlockApp,
} from "./previewSecurity";

export function getBootState(): Promise<BootState> {
  return isDesktopShell() ? invokeCommand("get_boot_state") : previewGetBootState();
}

export function setupLocalPin(pin: string): Promise<SetupPinResult> {
  return isDesktopShell() ? invokeCommand("setup_local_pin", { pin }) : previewSetupLocalPin(pin);
}

export function unlockApp(pin: string): Promise<UnlockResult> {
  return isDesktopShell() ? invokeCommand("unlock_app", { pin }) : previewUnlockApp(pin);
}

export function lockApp(): Promise<null> {
  return isDesktopShell() ? invokeCommand("lock_app") : previewLockApp();
}

export function changePin(currentPin: string, newPin: string): Promise<null> {
  return isDesktopShell() ? invokeCommand("change_pin", { currentPin, newPin }) : previewChangePin(currentPin, newPin);
}

export function recoverWithKey(recoveryKey: string, newPin: string): Promise<UnlockResult> {
  return isDesktopShell()
    ? invokeCommand("recover_with_key", { recoveryKey, newPin })
    : previewRecoverWithKey(recoveryKey, newPin);
}
