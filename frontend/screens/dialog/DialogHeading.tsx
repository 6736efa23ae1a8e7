// The heading block shared by the service's dialogs and the first-run dialog.
import type { LucideIcon } from "lucide-react";

export function DialogHeading({ icon: Icon, title, titleId }: { icon: LucideIcon; title: string; titleId: string }) {
  return (
    <div className="app-dialog-heading">
      <span>
        <Icon size={19} />
      </span>
      <div>
        <small>CORVINALIS</small>
        <h2 id={titleId}>{title}</h2>
      </div>
    </div>
  );
}
