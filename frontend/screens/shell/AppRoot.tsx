// The page's root: the dialog service around the boot gate around the shell.
import { AppDialogProvider } from "../dialog/AppDialogProvider";
import { SecurityGate } from "../gate/SecurityGate";
import { AppShell } from "./AppShell";

export function AppRoot() {
  return (
    <AppDialogProvider>
      <SecurityGate>{(lock) => <AppShell onLocked={lock} />}</SecurityGate>
    </AppDialogProvider>
  );
}
