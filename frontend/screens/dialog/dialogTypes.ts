// The description of one dialog of the dialog service and its four operations.

export type DialogKind = "info" | "warning" | "danger";
export type DialogMode = "alert" | "confirm" | "prompt" | "choice";

export interface DialogInput {
  label?: string;
  /** The field's input type; "password" hides the typing. */
  type?: string;
  placeholder?: string;
  initialValue?: string;
  /** The confirm button and Enter stay inactive while the trimmed text is empty. */
  required?: boolean;
}

export interface DialogAction {
  value: string;
  label: string;
  variant?: "secondary" | "danger";
}

export interface DialogRequest {
  title?: string;
  message: string;
  kind?: DialogKind;
  confirmLabel?: string;
  cancelLabel?: string;
  input?: DialogInput;
  actions?: DialogAction[];
}

export interface AppDialogService {
  alert(request: DialogRequest | string): Promise<void>;
  confirm(request: DialogRequest | string): Promise<boolean>;
  prompt(request: DialogRequest | string): Promise<string | null>;
  choice(request: DialogRequest | string): Promise<string | null>;
}
